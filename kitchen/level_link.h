#pragma once
// The live level screen as the kitchen stations see it. The stations sit in
// a lower layer than the level screen, so they reach it through this
// interface; the level screen registers its link while it lives and the
// stations tolerate none (no level running, or a station built on its own).
namespace ovr {

class Element;

class LevelLink {
 public:
  virtual ~LevelLink() = default;

  // The dustbin forgets the item it would throw away.
  virtual void ForgetFirstItem() = 0;
  // Hides `item` after `delay` seconds of game time and plays the dustbin.
  virtual void Dustbinwait(Element* item, float delay) = 0;
  // Plays the dustbin's reaction and forgets its item.
  virtual void Dustbin() = 0;
  // True once the level has ended: the machines stop.
  virtual bool IsGameEnd() const = 0;

  // The registered link, or nullptr.
  static LevelLink* Current();
  static void Register(LevelLink* link);
  // Clears the registration only if `link` is the registered one.
  static void Unregister(LevelLink* link);
};

}  // namespace ovr
