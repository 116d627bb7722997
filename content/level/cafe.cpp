// The cafe half of the level-play screen: the wall, the counter and, for each
// of the three windows, its customer, order card, patience bar and hint bar.
//
// Each customer's CustomerWindow connects its walks to its order card,
// patience bar and the arrival queue (level/customer_window.h).
#include <string>

#include "content/level/fill_tint.h"
#include "content/level/order_items.h"
#include "content/level/parts.h"
#include "content/screens/widgets.h"
#include "kitchen/item_name.h"
#include "level/customer_properties.h"
#include "level/customer_recipe.h"
#include "level/customer_window.h"
#include "level/gameplay.h"
#include "level/pop_reactions.h"
#include "platform/tween.h"

namespace ovr::levelcontent {
namespace {

using screens::MakeLabel;
using screens::MakePicture;

// Screen-centre coordinates: design x 380, 960, 1540 are the window centres.
constexpr float kWindowX[3] = {580, 0, -580};  // right, middle, left
constexpr float kEntrySide[3] = {1, -1, -1};   // customers come from (and leave to) this side
// Far enough out to hide the whole body: the scaled width is 320 x 0.75 = 240, so at 1160 the
// inner edge is at 1040, beyond the screen's half width of 960.
constexpr float kOffScreenX = 1160;
constexpr float kCustomerY = -250;
constexpr float kCustomerOffsetX = -60;
constexpr float kCustomerScale = 0.75f;
constexpr float kCardOffsetX = 150;
// Card, patience bar and hint bar form a column beside the customer, with y growing downward. The
// scaled card covers -450 to -280, the patience bar -266 to -234 and the hint bar -208 to -88, so
// changing a height or a y here can make them overlap.
constexpr float kCardY = -365;
constexpr float kCardScale = 0.85f;
constexpr float kPatienceY = -250;
constexpr float kHintY = -148;
constexpr float kWalkSeconds = 1.0f;  // shorter than the 1.2 s refill, so a leaver is gone first

// These tables, kWindowX and kEntrySide share one index: 0 is right, 1 middle, 2 left. Reordering
// one alone would mix up the windows.
const char* const kCardNames[3] = {"RightRecipe", "MiddleRecipe", "LeftRecipe"};
const char* const kPatienceNames[3] = {"RightPatience", "MiddlePatience", "LeftPatience"};
const char* const kHintBarNames[3] = {"RightHintBar", "MidHintBar", "LeftHintBar"};

// The position is relative to the middle of the customer's body, so a negative y lies above it.
struct Reaction {
  const char* name;
  const char* sprite;
  Vec3 pos;
};
// Children 3, 4 and 5 of a customer: one pops when an order is completed.
const Reaction kReactions[3] = {
    {"Heart", "heart", {-120, -200, 0}}, {"Star", "happy_star", {120, -215, 0}}, {"Sparkle", "sparkle", {0, -260, 0}}};

// One order-item container: the eight items in their fixed order, hidden;
// tapping the shown item opens the window's hint for it.
Element* BuildContainer(World& world, Element& card, const char* name, Vec3 pos, float itemSize, Gameplay& gameplay,
                        int window) {
  Element* container = world.CreateElement(name, &card);
  container->setLocalPosition(pos);
  container->setSize({itemSize, itemSize});
  // BuildHintBar walks the same list for the same level, which is what keeps an item's position
  // here equal to its hint's position there.
  const auto items = OrderItems(LevelBeingBuilt());
  // The listener holds a handle and tests it, so a tap that comes after the Gameplay is gone does
  // nothing.
  Handle<Gameplay> g(&gameplay);
  for (std::size_t p = 0; p < items.size(); ++p) {
    const OrderItem& item = items[p];
    Element* e = MakePicture(world, *container, std::string(item.recipeName), std::string(item.sprite), {},
                             {itemSize, itemSize});
    e->GetComponent<Image>()->setRaycastTarget(true);
    auto& record = e->AddComponent<ItemName>();
    record.recipeName = std::string(item.recipeName);
    record.value = item.value;
    // Hints are numbered from 1: the item at index 0 asks for hint 1, which BuildHintBar creates
    // as "Hint1".
    const int hint = static_cast<int>(p) + 1;
    e->AddComponent<Button>().AddListener([g, window, hint] {
      if (g) g->ShowPizzaHint(window, hint);
    });
    e->SetActive(false);
  }
  return container;
}

Element* BuildTick(World& world, Element& card, const char* name, Vec3 pos) {
  Element* tick = MakePicture(world, card, name, "tick", pos, {60, 60});
  tick->SetActive(false);
  return tick;
}

// Carries one window's elements from their builders to WireWindow. The hint bar is left out
// because BuildHintBar hands it to gameplay directly.
struct Window {
  Element* customer = nullptr;
  Element* card = nullptr;
  Element* bar = nullptr;
};

// Creates the customer off screen at the away position. For the right window the seat is at x 580
// - 60 = 520 and away is at 1160; for the left one they are -640 and -1160.
Element* BuildCustomer(World& world, Element& parent, Gameplay& gameplay, int w) {
  const Vec3 seat{kWindowX[w] + kCustomerOffsetX, kCustomerY, 0};
  const Vec3 away{kEntrySide[w] * kOffScreenX, kCustomerY, 0};
  Element* c = MakePicture(world, parent, Gameplay::kCustomerNames[w], "char1_body", away, {320, 420});
  c->setLocalScale({kCustomerScale, kCustomerScale, 1});
  // Faces sit at (80, 135) of the 320 x 420 body; the angry and smiling
  // faces cover the blinking one.
  const Vec3 facePos{0, -15, 0};
  // The three faces must be the first children, at indices 0 to 2, so that the reactions land on 3
  // to 5. Another child added before the loop would shift them.
  MakePicture(world, *c, CustomerProperties::kFace, "char1_face_open", facePos, {160, 120});
  Element* angry = MakePicture(world, *c, CustomerProperties::kAngry, "char1_face_angry", facePos, {160, 120});
  // A child of the angry face, so it shows and hides with that face and takes no index among the
  // customer's own children.
  MakePicture(world, *angry, "Puff", "angry_puff", {95, -95, 0}, {80, 80});
  angry->SetActive(false);
  MakePicture(world, *c, CustomerProperties::kSmile, "char1_face_smile", facePos, {160, 120})->SetActive(false);
  for (const Reaction& r : kReactions) {
    Element* e = MakePicture(world, *c, r.name, r.sprite, r.pos, {110, 110});
    // Zero scale keeps the reaction invisible although its element stays active; the tween starts
    // from the same value.
    e->setLocalScale({0, 0, 1});
    auto& pop = e->AddComponent<TweenScale>();
    pop.from = {0, 0, 1};
    pop.to = {1, 1, 1};
    pop.duration = 0.45f;
    pop.ease = Ease::OutBack;
    e->AddComponent<CustomerReaction>().Watch(pop);  // pop up, then shrink away
  }
  // The walk-in must be added before the walk-away, since WireWindow tells the two tweens apart
  // only by their order on the element.
  auto& walkIn = c->AddComponent<TweenPosition>();
  walkIn.from = away;
  walkIn.to = seat;
  walkIn.duration = kWalkSeconds;
  walkIn.ease = Ease::OutQuad;
  auto& walkAway = c->AddComponent<TweenPosition>();
  walkAway.from = seat;
  walkAway.to = away;
  walkAway.duration = kWalkSeconds;
  walkAway.ease = Ease::InQuad;
  walkAway.reducedMotion = ReducedMotionLook::FadeOut;
  // BuildCard looks this component up on the customer and fills in its item and tick fields.
  c->AddComponent<CustomerProperties>();
  gameplay.customers[w] = c;
  return c;
}

// Needs a customer from BuildCustomer, because the containers and ticks are recorded in its
// CustomerProperties as well as in gameplay.
Element* BuildCard(World& world, Element& parent, Gameplay& gameplay, int w, Element& customer) {
  Element* card =
      MakePicture(world, parent, kCardNames[w], "order_card", {kWindowX[w] + kCardOffsetX, kCardY, 0}, {240, 200});
  card->setLocalScale({kCardScale, kCardScale, 1});
  // A translucent tint over the whole card, using the card's own art for a matching outline. It is
  // created before the items, so they are drawn on top of it.
  Element* tick = MakePicture(world, *card, CustomerRecipe::kTick, "order_card", {}, {240, 200});
  tick->GetComponent<Image>()->setColor(Color::FromHex(0xFFE48A, 0.45f));
  tick->SetActive(false);
  card->AddComponent<CustomerRecipe>().customerToThisRecipe = &customer;

  auto* props = customer.GetComponent<CustomerProperties>();
  // Items are tap targets (they open the hint): at least 96 px once the card is scaled.
  Element* one = BuildContainer(world, *card, "OneItem", {0, -14, 0}, 130, gameplay, w);
  // At the card's scale 114 becomes 96.9 px, just above the limit, so there is no room to shrink
  // either number. The centres are 116 apart, which leaves 2 units between the two tap areas.
  Element* twoA = BuildContainer(world, *card, "TwoItemFirst", {-58, -14, 0}, 114, gameplay, w);
  Element* twoB = BuildContainer(world, *card, "TwoItemSecond", {58, -14, 0}, 114, gameplay, w);
  props->typeOne_FirstItem = one;
  props->typeTwo_FirstItem = twoA;
  props->typeTwo_SecondItem = twoB;
  props->typeOne_FirstItemMatchedTick = BuildTick(world, *card, "OneItemTick", {52, 26, 0});
  props->typeTwo_FirstItemMatchedTick = BuildTick(world, *card, "TwoItemFirstTick", {-14, 30, 0});
  props->typeTwo_SecondItemMatchedTick = BuildTick(world, *card, "TwoItemSecondTick", {100, 30, 0});

  // Rows are windows in index order; columns are the single item, the first of two and the second
  // of two. The column order must match the three assignments below.
  Handle<Element>* cont[3][3] = {{&gameplay.c_One_TypeFirst_FirstItem, &gameplay.c_One_TypeSecond_FirstItem,
                                  &gameplay.c_One_TypeSecond_SecondItem},
                                 {&gameplay.c_Two_TypeFirst_FirstItem, &gameplay.c_Two_TypeSecond_FirstItem,
                                  &gameplay.c_Two_TypeSecond_SecondItem},
                                 {&gameplay.c_Three_TypeFirst_FirstItem, &gameplay.c_Three_TypeSecond_FirstItem,
                                  &gameplay.c_Three_TypeSecond_SecondItem}};
  *cont[w][0] = one;
  *cont[w][1] = twoA;
  *cont[w][2] = twoB;
  // Gameplay refers to the card twice, by index here and through the window's named field below;
  // both must be the same element.
  gameplay.customersRecipe[w] = card;
  Handle<Element>* cards[3] = {&gameplay.rightWindowRecipe, &gameplay.middleWindowRecipe, &gameplay.leftWindowRecipe};
  *cards[w] = card;
  card->SetActive(false);
  return card;
}

Element* BuildPatienceBar(World& world, Element& parent, Gameplay& gameplay, int w) {
  Element* bar = MakePicture(world, parent, kPatienceNames[w], "patience_bar_frame",
                             {kWindowX[w] + kCardOffsetX, kPatienceY, 0}, {220, 32});
  // The fill is a child of the frame, so hiding the bar hides both. Gameplay gets the fill's
  // image, not the frame, as the window's timer.
  Element* fill = MakePicture(world, *bar, "Fill", "patience_fill", {}, {220, 32});
  auto* image = fill->GetComponent<Image>();
  image->setFillMethod(FillMethod::Horizontal);
  image->setFillAmount(1);
  // Recolours the image from its fill amount on each update, so a colour set elsewhere on this
  // image would not last.
  fill->AddComponent<FillTint>();
  Handle<Image>* timers[3] = {&gameplay.rightCustomerTimer, &gameplay.middleCustomerTimer, &gameplay.leftCustomerTimer};
  *timers[w] = image;
  bar->SetActive(false);
  return bar;
}

// A hint: how the item is made, as pictures in order and a caption.
void BuildHint(World& world, Element& bar, int number, const OrderItem& item, std::vector<Handle<Element>>& hints) {
  Element* hint = world.CreateElement("Hint" + std::to_string(number), &bar);
  hint->setSize({280, 100});
  const float icon = 44, gap = 48;
  // Centres the row of steps: three steps give -48, so they stand at -48, 0 and 48, while a single
  // step stands at 0. The size becomes a float before 1 is subtracted, so an empty list cannot
  // wrap around. Five steps take 236 of the 280 width; six would take 284.
  const float startX = -gap * (static_cast<float>(item.steps.size()) - 1) / 2;
  for (std::size_t i = 0; i < item.steps.size(); ++i)
    MakePicture(world, *hint, "Step" + std::to_string(i + 1), std::string(item.steps[i]),
                {startX + gap * static_cast<float>(i), -22, 0}, {icon, icon});
  MakeLabel(world, *hint, "Caption", Msg(item.caption), {0, 20, 0}, {270, 30}, 22);
  hint->SetActive(false);
  // Appended in list order, so hint number n is at index n - 1.
  hints.emplace_back(hint);
}

Element* BuildHintBar(World& world, Element& parent, Gameplay& gameplay, int w) {
  Element* bar =
      MakePicture(world, parent, kHintBarNames[w], "hint_bar", {kWindowX[w] + kCardOffsetX, kHintY, 0}, {300, 120});
  auto& pop = bar->AddComponent<TweenScale>();
  pop.from = {0.2f, 0.2f, 1};
  pop.to = {1, 1, 1};
  pop.duration = 0.25f;
  pop.ease = Ease::OutBack;
  std::vector<Handle<Element>>* lists[3] = {&gameplay.rightHint, &gameplay.midHint, &gameplay.leftHint};
  // Starts from an empty list, so entries from an earlier build cannot shift the numbering.
  lists[w]->clear();
  const auto items = OrderItems(LevelBeingBuilt());
  for (std::size_t p = 0; p < items.size(); ++p) BuildHint(world, *bar, static_cast<int>(p) + 1, items[p], *lists[w]);
  Handle<Element>* bars[3] = {&gameplay.rightHintBar, &gameplay.midHintBar, &gameplay.leftHintBar};
  *bars[w] = bar;
  bar->SetActive(false);
  return bar;
}

// Arrival and departure wiring of one window (see the top of this file).
void WireWindow(const Window& win, int w) {
  // Relies on the components coming back in the order BuildCustomer added them, and on both being
  // present.
  const auto walks = win.customer->GetComponents<TweenPosition>();  // walk-in, walk-away
  auto& window = win.customer->AddComponent<CustomerWindow>();
  window.card = win.card;
  window.bar = win.bar;
  window.id = w + 1;  // the card's 1-based position in customersRecipe
  window.Watch(*walks[0], *walks[1]);
}

}  // namespace

// Sibling order is drawing order here: the customers stand before the wall but behind the counter.
// A seated customer's lower edge is at -250 + 157.5 = -92.5, just below the counter's top edge at
// -100, so the counter hides the cut. Orders, patience bars and hints come later and lie in front.
void BuildCafe(World& world, Element& parent, Gameplay& gameplay) {
  Element* cafe = world.CreateElement("Cafe", &parent);
  MakePicture(world, *cafe, "Wall", "cafe_wall", {0, -290, 0}, {1920, 500});
  Element* people = world.CreateElement("Customers", cafe);
  MakePicture(world, *cafe, "Counter", "counter", {0, -40, 0}, {1920, 120});
  Element* orders = world.CreateElement("Orders", cafe);
  Element* patience = world.CreateElement("Patience", cafe);
  Element* hints = world.CreateElement("Hints", cafe);
  for (int w = 0; w < 3; ++w) {
    Window win;
    // The order within a window is fixed: the card needs the customer, and the wiring needs
    // customer, card and bar.
    win.customer = BuildCustomer(world, *people, gameplay, w);
    win.card = BuildCard(world, *orders, gameplay, w, *win.customer);
    win.bar = BuildPatienceBar(world, *patience, gameplay, w);
    BuildHintBar(world, *hints, gameplay, w);
    WireWindow(win, w);
  }
}

}  // namespace ovr::levelcontent
