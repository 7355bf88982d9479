#include "aids/gas_density_aid.h"

#include <gtest/gtest.h>

#include <string>

#include "flow/density.h"
#include "support/harness.h"

namespace torvex {
namespace {

using testing::Enter;
using testing::Harness;
using testing::PadRow;

// Air's density at 60 deg F and 14.696 psia: 28.9644 lb in 379.46 ft^3.
constexpr const char* kAirDensity = "0.07633057";

class GasDensityAidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.AsIfStartedUp();
    p().Temperature = 60;
    p().Pressure = 14.696f;
    p().Compressibility = 1;
    p().SpecificGravity = 5;  // whatever the form held before
  }
  ProblemRecord& p() { return h.run->Problem; }
  float Convert(const std::string& density) {
    h.Type(density);
    h.Key(Enter());
    GasDensityAid(h.screen, p());
    return p().SpecificGravity;
  }
  Harness h;
};

TEST_F(GasDensityAidTest, AsksAtTheTopLeftOfACleanScreenAndClearsItAfterwards) {
  h.screen.Locate(12, 30);
  h.screen.Print("left by the form");
  h.Type("0.1");
  h.Then([&] {
    EXPECT_EQ(h.Row(1), PadRow("Enter gas density, lb/ft^3 0.1"));
    EXPECT_EQ(h.Row(12), PadRow(""));
  });
  h.Key(Enter());
  GasDensityAid(h.screen, p());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.Row(row), PadRow("")) << "row " << row;
  EXPECT_EQ(h.terminal.beeps, 0);
}

TEST_F(GasDensityAidTest, AirsDensityAtStandardConditionsIsSpecificGravityOne) {
  EXPECT_NEAR(Convert(kAirDensity), 1, 0.000001);
}

TEST_F(GasDensityAidTest, SpecificGravityFollowsZOverPressure) {
  // At twice the pressure the same density is a gas of half the molecular
  // weight; at twice Z, of twice.
  const float base = flow::GasSpecificGravityFromDensity(60, 14.696f, 1, 0.5f);
  EXPECT_NEAR(flow::GasSpecificGravityFromDensity(60, 2 * 14.696f, 1, 0.5f), base / 2, 1e-6);
  EXPECT_NEAR(flow::GasSpecificGravityFromDensity(60, 14.696f, 2, 0.5f), base * 2, 1e-6);
  // 0.5 lb/ft^3 of a gas at standard conditions is 0.5 x 379.46 lb a mole.
  EXPECT_NEAR(base, 0.5 * 379.46 / 28.9644, 1e-5);
  // Absolute temperature: 559.67 deg R against 519.67.
  EXPECT_NEAR(flow::GasSpecificGravityFromDensity(100, 14.696f, 1, 0.5f), base * 559.67 / 519.67,
              1e-5);
}

TEST_F(GasDensityAidTest, ZeroDensityIsConverted) {
  EXPECT_EQ(Convert("0"), 0);
  EXPECT_EQ(h.terminal.beeps, 0);
}

// A negative density would give a negative specific gravity (whose square root
// the gas calculation takes); 1E38 lb/ft^3 gives one of 379.46 x 1E38 / 28.9644,
// beyond the 32-bit range. Each is refused with the bell and asked for again at
// the top left of a clean screen.
TEST_F(GasDensityAidTest, ANegativeOrUnstorableDensityIsAskedAgain) {
  for (const std::string& refused : {"-" + std::string(kAirDensity), std::string("1E38")}) {
    SCOPED_TRACE(refused);
    const long beeps = h.terminal.beeps;
    h.Type(refused);
    h.Key(Enter());
    h.Then([&] {
      EXPECT_EQ(h.terminal.beeps, beeps + 1);
      EXPECT_EQ(h.Row(1), PadRow("Enter gas density, lb/ft^3 "));
      for (int row = 2; row <= 25; ++row) EXPECT_EQ(h.Row(row), PadRow("")) << "row " << row;
    });
    EXPECT_NEAR(Convert(kAirDensity), 1, 0.000001);
    EXPECT_EQ(h.terminal.beeps, beeps + 1);
  }
}

TEST_F(GasDensityAidTest, ZeroPressureSoundsTheBellAndKeepsTheSpecificGravity) {
  p().Pressure = 0;
  GasDensityAid(h.screen, p());  // nothing typed: the aid asks for nothing
  EXPECT_EQ(p().SpecificGravity, 5);
  EXPECT_EQ(h.terminal.beeps, 1);
  EXPECT_EQ(h.terminal.keysRead, 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.Row(row), PadRow("")) << "row " << row;
}

}  // namespace
}  // namespace torvex
