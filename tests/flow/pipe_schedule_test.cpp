#include "flow/pipe_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "core/number_format.h"
#include "flow/nominal_dn.h"
#include "support/python_reference.h"

namespace torvex::flow {
namespace {

TEST(PipeScheduleTest, NominalSizesReadAsTheyAreWritten) {
  struct Case {
    const char* Text;
    std::optional<float> Size;
  };
  const Case cases[] = {
      {"2", 2.0f},
      {"2.5", 2.5f},
      {"2 1/2", 2.5f},
      {" 1/8 ", 0.125f},
      {"0.125", 0.125f},
      {"1 1/4", 1.25f},
      {"3/4", 0.75f},
      {"36", 36.0f},
      {"", std::nullopt},
      {"2 1/2 in", std::nullopt},
      {"1/0", std::nullopt},
      {"3/2", std::nullopt},
      {"2..5", std::nullopt},
      {"-2", std::nullopt},
      {"2 1/2/3", std::nullopt},
      {"two", std::nullopt},
      {"2 x", std::nullopt},
      {"1e1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNominalSize(c.Text), c.Size) << '"' << c.Text << '"';
  }
}

TEST(PipeScheduleTest, SchedulesReadByTheStandardsNamesInAnyCase) {
  EXPECT_EQ(ParseSchedule("40"), Schedule::S40);
  EXPECT_EQ(ParseSchedule(" std "), Schedule::STD);
  EXPECT_EQ(ParseSchedule("xxs"), Schedule::XXS);
  EXPECT_EQ(ParseSchedule("10s"), Schedule::S10S);
  EXPECT_EQ(ParseSchedule("10"), Schedule::S10);
  for (const char* wrong : {"Sch 40", "41", "S", "", "40SS", "5"}) {
    EXPECT_EQ(ParseSchedule(wrong), std::nullopt) << wrong;
  }
  EXPECT_STREQ(ScheduleName(Schedule::S80S), "80S");
  EXPECT_EQ(NominalSizeText(2.5f), "2 1/2");
  EXPECT_EQ(NominalSizeText(0.125f), "1/8");
}

// Inside diameters as the pipe data tables print them (Crane TP-410,
// appendix B, "Commercial steel pipe"; the standards' nominal dimensions).
TEST(PipeScheduleTest, InsideDiametersOfWellKnownPipes) {
  struct Case {
    float Size;
    Schedule Sched;
    float InsideDiameter;
  };
  const Case cases[] = {
      {2, Schedule::S40, 2.067f},    {1, Schedule::S40, 1.049f},      {6, Schedule::S40, 6.065f},
      {4, Schedule::S80, 3.826f},    {12, Schedule::STD, 12.000f},    {12, Schedule::S40, 11.938f},
      {0.5f, Schedule::XXS, 0.252f}, {2, Schedule::S10S, 2.157f},     {8, Schedule::S160, 6.813f},
      {24, Schedule::S20, 23.250f},  {0.125f, Schedule::S40, 0.269f}, {36, Schedule::XS, 35.000f},
      {5, Schedule::S40, 5.047f},
  };
  for (const Case& c : cases) {
    const std::optional<int> index = NominalSizeIndex(c.Size);
    ASSERT_TRUE(index) << c.Size;
    const std::optional<PipeDimensions> pipe = PipeAt(*index, c.Sched);
    ASSERT_TRUE(pipe) << c.Size << " " << ScheduleName(c.Sched);
    // The nearest float to the standard's decimal, not one off it.
    EXPECT_EQ(PipeInsideDiameter(*pipe), c.InsideDiameter)
        << c.Size << " " << ScheduleName(c.Sched);
  }
}

// Every inside diameter of the tables is written as the standards write it,
// three decimals at most (5.047, never 5.0470004): OD - 2 t worked out in
// whole thousandths of an inch, as the standards' dimensions are.
TEST(PipeScheduleTest, EveryInsideDiameterIsWrittenAsTheStandardsWriteIt) {
  for (int size = 0; size < kNominalSizeCount; ++size) {
    for (int s = 0; s < kScheduleCount; ++s) {
      const auto pipe = PipeAt(size, static_cast<Schedule>(s));
      if (!pipe) continue;
      const long thousandths =
          std::lround(pipe->OutsideDiameter * 1000.0) - 2 * std::lround(pipe->Wall * 1000.0);
      std::string decimal = std::to_string(thousandths / 1000) + "." +
                            std::to_string(1000 + thousandths % 1000).substr(1);
      while (decimal.back() == '0') decimal.pop_back();
      if (decimal.back() == '.') decimal.pop_back();
      EXPECT_EQ(ShortestFloatText(PipeInsideDiameter(*pipe)), decimal)
          << NominalSizeText(NominalSizeAt(size)) << " " << ScheduleName(static_cast<Schedule>(s));
    }
  }
}

TEST(PipeScheduleTest, SizesTheStandardsDoNotMakeAreAbsent) {
  EXPECT_FALSE(PipeAt(*NominalSizeIndex(22), Schedule::S40));
  EXPECT_FALSE(PipeAt(*NominalSizeIndex(3.5f), Schedule::XXS));
  EXPECT_FALSE(PipeAt(*NominalSizeIndex(0.125f), Schedule::S5S));
  EXPECT_FALSE(PipeAt(*NominalSizeIndex(26), Schedule::S30));
  EXPECT_FALSE(PipeAt(*NominalSizeIndex(36), Schedule::S10S));
  EXPECT_FALSE(NominalSizeIndex(4.5f));
  EXPECT_FALSE(NominalSizeIndex(0));
}

// Every entry of the table against the metric dimensions of the same
// standards as an independent library holds them (outside diameters to the
// 0.1 mm or, from 18 in, the mm they round to; walls to 0.01 mm), and the same
// entries absent.
TEST(PipeScheduleTest, WholeTableAgreesWithAnIndependentCopyOfTheStandards) {
  std::ostringstream input;
  for (int s = 0; s < kScheduleCount; ++s) input << ScheduleName(static_cast<Schedule>(s)) << ' ';
  input << '\n';
  for (int i = 0; i < kNominalSizeCount; ++i) input << NominalSizeAt(i) << ' ';
  input << '\n';
  const std::string script = PythonImports("fluids.piping") + R"(
names = sys.stdin.readline().split()
sizes = [float(x) for x in sys.stdin.readline().split()]
for name in names:
    nps, di, do, t = fluids.piping.schedule_lookup[name]
    for size in sizes:
        if size in nps:
            k = nps.index(size)
            print(do[k], t[k])
        else:
            print(0, 0)
)";
  int failure = 0;
  const auto reference = PythonReference(script, input.str(), &failure);
  ASSERT_EQ(failure, 0);
  if (!reference) GTEST_SKIP() << "python3-fluids is not installed";
  ASSERT_EQ(reference->size(), 2u * kScheduleCount * kNominalSizeCount);
  std::size_t k = 0;
  for (int s = 0; s < kScheduleCount; ++s) {
    for (int i = 0; i < kNominalSizeCount; ++i, k += 2) {
      const auto pipe = PipeAt(i, static_cast<Schedule>(s));
      const std::string where =
          NominalSizeText(NominalSizeAt(i)) + " " + ScheduleName(static_cast<Schedule>(s));
      ASSERT_EQ(pipe.has_value(), (*reference)[k] != 0) << where;
      if (!pipe) continue;
      EXPECT_NEAR(pipe->OutsideDiameter * 25.4, (*reference)[k], 0.51) << where;
      EXPECT_NEAR(pipe->Wall * 25.4, (*reference)[k + 1], 0.03) << where;
    }
  }
}

// The DN beside each NPS, ASME B36.10M table 1: a few by hand, and every size
// of the pipe table has one that reads back as that size.
TEST(PipeScheduleTest, EverySizeHasTheDnOfTheStandard) {
  const struct {
    float Nps;
    int Dn;
  } known[] = {{0.125f, 6}, {0.5f, 15}, {1.25f, 32}, {2.5f, 65}, {3.5f, 90}, {4, 100}, {36, 900}};
  for (const auto& k : known) EXPECT_EQ(DnOfNominalSize(k.Nps), k.Dn) << k.Nps;
  for (int i = 0; i < kNominalSizeCount; ++i) {
    const float nps = NominalSizeAt(i);
    const std::optional<int> dn = DnOfNominalSize(nps);
    ASSERT_TRUE(dn) << nps;
    EXPECT_EQ(NominalSizeOfDn("DN" + std::to_string(*dn)), nps);
  }
  EXPECT_EQ(DnOfNominalSize(7), std::nullopt);   // no NPS 7 in the table
  EXPECT_EQ(DnOfNominalSize(80), std::nullopt);  // a DN is not an NPS
}

}  // namespace
}  // namespace torvex::flow
