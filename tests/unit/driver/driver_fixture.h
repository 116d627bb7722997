#pragma once
// A small hand-built scene and a helper that runs a script through the
// driver in-process and collects its answers.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::driver::testing {

// Counts taps on its button into a label and plays a click.
class Counter : public Component {
 public:
  Text* label = nullptr;
  int count = 0;

 protected:
  void Awake() override {
    element().GetComponent<Button>()->AddListener([this] {
      ++count;
      label->setText(std::to_string(count));
      element().GetComponent<AudioSource>()->PlayOneShot("click");
    });
  }
};

// Fills its image over two seconds of game time.
class Filler : public Component {
 public:
  Filler() { WantUpdate(); }

 protected:
  void Update() override {
    auto* img = element().GetComponent<Image>();
    img->setFillAmount(img->fillAmount() + time().deltaTime() / 2.0f);
  }
};

// Sets its label to "rang" 1.5 s of game time after it starts.
class Timer : public Component {
 protected:
  void Awake() override {
    RegisterOperation("Ring", [this] { element().GetComponent<Text>()->setText("rang"); });
  }
  void Start() override { CallLater("Ring", 1.5f); }
};

// Counts frames in which the back key reads as pressed.
class BackCounter : public Component {
 public:
  BackCounter() { WantUpdate(); }

 protected:
  void Update() override {
    if (world().input().GetBackKeyDown()) element().GetComponent<Text>()->setText(std::to_string(++presses_));
  }

 private:
  int presses_ = 0;
};

// Follows drags: moves its element to where the drag ends.
class Draggable : public Component, public IDragHandler {
 public:
  void OnBeginDrag(Vec2) override {}
  void OnDrag(Vec2) override {}
  void OnEndDrag(Vec2 p) override { element().setWorldPosition(Vec3{p.x, p.y, 0}); }
};

// Root
//   Panel (at 100,50)
//     Play (Image, Button, Text "Play", AudioSource, Counter; 200x80 at 10,0)
//     Label (Text "0")
//   Bar (Image, horizontal fill from 0, Filler)
//   Items / Item x3, each with an Icon
//   Hidden (not shown) / Inner (Button)
//   Locked (Button, not interactable), Disabled (Button, not enabled)
//   Handle (Draggable), Back (Text, BackCounter), Timer (Text, Timer)
inline void BuildTestScene(World& w, Element& stage) {
  Element* root = w.CreateElement("Root", &stage);
  Element* panel = w.CreateElement("Panel", root);
  panel->setLocalPosition({100, 50, 0});
  Element* play = w.CreateElement("Play", panel);
  play->setLocalPosition({10, 0, 0});
  play->setSize({200, 80});
  auto& img = play->AddComponent<Image>();
  img.setSprite("button_green");
  img.setColor(Color::FromHex(0xff8800));
  play->AddComponent<Button>();
  play->AddComponent<Text>().setText("Play");
  play->AddComponent<AudioSource>();
  Element* label = w.CreateElement("Label", panel);
  play->AddComponent<Counter>().label = &label->AddComponent<Text>();
  label->GetComponent<Text>()->setText("0");

  Element* bar = w.CreateElement("Bar", root);
  auto& fill = bar->AddComponent<Image>();
  fill.setFillMethod(FillMethod::Horizontal);
  fill.setFillAmount(0);
  fill.setRaycastTarget(false);
  bar->AddComponent<Filler>();

  Element* items = w.CreateElement("Items", root);
  for (int i = 0; i < 3; ++i) w.CreateElement("Icon", w.CreateElement("Item", items));

  Element* hidden = w.CreateElement("Hidden", root);
  w.CreateElement("Inner", hidden)->AddComponent<Button>();
  hidden->SetActive(false);
  w.CreateElement("Locked", root)->AddComponent<Button>().setInteractable(false);
  w.CreateElement("Disabled", root)->AddComponent<Button>().setEnabled(false);
  Element* handle = w.CreateElement("Handle", root);
  handle->setSize({40, 40});
  handle->AddComponent<Image>().setRaycastTarget(true);
  handle->AddComponent<Draggable>();
  Element* back = w.CreateElement("Back", root);
  back->AddComponent<Text>().setText("0");
  back->AddComponent<BackCounter>();
  Element* timer = w.CreateElement("Timer", root);
  timer->AddComponent<Text>().setText("waiting");
  timer->AddComponent<Timer>();
}

struct RunResult {
  int status = -1;
  std::vector<nlohmann::ordered_json> answers;
  const nlohmann::ordered_json& last() const { return answers.back(); }
};

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    WorldServices services;
    auto store = std::make_unique<MemoryStore>();
    store_ = store.get();
    services.store = std::move(store);
    world_ = std::make_unique<World>(std::move(services));
    world_->RegisterScene(0, SceneDef{"Test", BuildTestScene});
    world_->LoadScene(0);
  }

  RunResult Run(const std::string& script, Driver::ScreenshotFn shot = {}) {
    std::istringstream in(script);
    std::ostringstream out;
    Driver driver(*world_, in, out);
    if (shot) driver.SetScreenshot(std::move(shot));
    RunResult r;
    r.status = driver.Run();
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) r.answers.push_back(nlohmann::ordered_json::parse(l));
    return r;
  }

  // The single answer of a one-line script; fails the test on any other status.
  nlohmann::ordered_json Answer(const std::string& command, int status = kExitOk) {
    RunResult r = Run(command + "\n");
    EXPECT_EQ(r.status, status) << command << " -> " << (r.answers.empty() ? "" : r.last().dump());
    EXPECT_EQ(r.answers.size(), 1u) << command;
    return r.answers.empty() ? nlohmann::ordered_json() : r.last();
  }

  World& world() { return *world_; }

  MemoryStore* store_ = nullptr;
  std::unique_ptr<World> world_;
};

}  // namespace ovr::driver::testing
