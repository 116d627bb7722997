// The drink, chicken-leg and soup machines: production times in game
// seconds with and without their upgrades, the tutorial level, the level's
// end and a machine set up without a product.
#include <gtest/gtest.h>

#include "sides_fixture.h"

namespace ovr::kitchen_test {
namespace {

constexpr double kJustBefore = 0.001;

class MachineFixture : public ServicesFixture {
 protected:
  RecordingLevel level;
  kitchen::MachineParts m;

  MachineFixture() { LevelLink::Register(&level); }
  ~MachineFixture() override { LevelLink::Unregister(&level); }

  // Builds and shows one machine (its restart runs before its first frame).
  void Build(Machine program, const std::string& product) {
    world.BuildFromPrefab([&](World& w, Element& parent) {
      m = kitchen::BuildMachine(w, parent, program, product, {});
      return m.machine;
    });
    m.machine->SetActive(true);
    world.Step(0);
  }
  float Fill() const { return m.program->InnerImage->GetComponent<Image>()->fillAmount(); }
  bool Ready() const { return m.product->activeFlag(); }
  bool Lamp() const { return m.program->BackGround->activeFlag(); }
};

struct ProgramCase {
  Machine program;
  const char* product;
  const SavedKey* upgrade;
  double plain, upgraded;  // first step + 51 steps of 0.3 s or of 0.15 s
};

const ProgramCase kPrograms[] = {
    {Machine::Cola, "Cola", &keys::DrinkUpgrade, 15.6, 7.95},
    {Machine::Leg, "Leg", &keys::LegUpgrade, 15.4, 7.75},
    {Machine::Soup, "Soup", &keys::SoupUpgrade, 15.6, 7.95},
};

TEST_F(MachineFixture, EachProgramMakesItsProductOnTimeAndTheUpgradeHalvesTheInterval) {
  for (const ProgramCase& c : kPrograms)
    for (bool upgraded : {false, true})
      for (double fps : {30.0, 144.0}) {
        SCOPED_TRACE(std::string(c.product) + (upgraded ? " upgraded" : "") + " at " + std::to_string(fps));
        c.upgrade->Set(world.store(), upgraded ? 1 : 0);
        Build(c.program, c.product);
        const int64_t start = Now();
        const double done = upgraded ? c.upgraded : c.plain;
        AdvanceTo(start + Us(done - kJustBefore), 1 / fps);
        EXPECT_FALSE(Ready());
        EXPECT_TRUE(Lamp());
        EXPECT_FLOAT_EQ(Fill(), 1.0f);
        AdvanceTo(start + Us(done), 1 / fps);
        EXPECT_TRUE(Ready());
        EXPECT_FALSE(Lamp());
        EXPECT_EQ(Fill(), 0.0f);
        AdvanceBy(20);
        EXPECT_FALSE(m.program->Working()) << "one product at a time";
        world.Destroy(m.machine);
        world.Step(0);
      }
}

TEST_F(MachineFixture, TakingTheProductAndRestartingMakesTheNextOne) {
  Build(Machine::Soup, "Soup");
  AdvanceBy(15.6);
  ASSERT_TRUE(Ready());
  m.product->SetActive(false);  // served
  m.program->Restart();
  AdvanceBy(15.6 - kJustBefore);
  EXPECT_FALSE(Ready());
  AdvanceBy(kJustBefore);
  EXPECT_TRUE(Ready());
}

TEST_F(MachineFixture, OnTheTutorialLevelNoMachineWorksEvenWhenRestarted) {
  gm->currentLevel = 1;
  Build(Machine::Cola, "Cola");
  AdvanceBy(30);
  EXPECT_FALSE(Ready());
  EXPECT_FALSE(Lamp());
  m.program->Restart();
  AdvanceBy(30);
  EXPECT_FALSE(Ready());
  EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(MachineFixture, AMachineWorkingWhenTheLevelEndsStopsPartFilled) {
  Build(Machine::Leg, "Leg");
  AdvanceBy(3.1);
  const float before = Fill();
  ASSERT_GT(before, 0.0f);
  level.gameEnded = true;
  AdvanceBy(0.3);  // one more step fills, then none is scheduled
  const float stopped = Fill();
  EXPECT_NEAR(stopped, before + 0.02f, 1e-5);
  AdvanceBy(30);
  EXPECT_EQ(Fill(), stopped);
  EXPECT_FALSE(Ready());
  EXPECT_FALSE(m.program->Working());
}

// Without a product the machine could never be served nor restarted: it is
// a configuration fault, reported once, and the machine stays idle.
TEST_F(MachineFixture, AMachineWithoutAProductIsReportedOnceAndNeverRuns) {
  world.BuildFromPrefab([&](World& w, Element& parent) {
    m = kitchen::BuildMachine(w, parent, Machine::Cola, "Cola", {});
    m.program->Products.reset();
    return m.machine;
  });
  world.log().TakeRecent();
  m.machine->SetActive(true);
  world.Step(0);
  m.program->Restart();
  AdvanceBy(20);
  EXPECT_FALSE(m.program->Working());
  EXPECT_FALSE(Lamp());
  int reports = 0;
  for (const std::string& line : world.log().TakeRecent()) reports += line.find("never runs") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace ovr::kitchen_test
