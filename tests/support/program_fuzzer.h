#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_buffer.h"

namespace torvex::fuzzing {

// Where the program stands, judged from the screen. The random keys are
// weighted by it so that menus get answered and forms filled and completed.
enum class Place { StartingMenu, Form, PipeSizes, WhatNext, Other };

Place PlaceOf(const ScreenBuffer& screen);

// What the user and the printer do in one run, one event at a time: the key
// the program waits for (nothing when the keys have run out), a key typed
// ahead while the program is busy printing (nothing: none waiting), and
// whether a printer step fails (0: it goes through; otherwise the failure
// code of core/printer.h).
class KeyStream {
 public:
  virtual ~KeyStream() = default;
  virtual std::optional<std::string> Next(Place place) = 0;
  virtual std::optional<std::string> TypedAhead(Place) { return std::nullopt; }
  virtual int PrinterFault() { return 0; }
};

// A run's events are kept as a list of texts: a key as it is; a key typed
// ahead and a printer failure behind markers no key starts with.
inline constexpr std::string_view kAheadMarker = "\xff\xff";
inline constexpr std::string_view kFaultMarker = "\xff\xfe";
std::string Ahead(const std::string& key);  // a key typed ahead
std::string PrinterFails(int code);         // a printer step failing with code

struct Weight;

// Every key the keyboard layer delivers (and Ctrl-C, "\x03", which the
// terminal turns into a stop), drawn from a seeded generator. The same seed
// and the same program give the same keys.
class RandomKeys : public KeyStream {
 public:
  explicit RandomKeys(std::uint64_t seed);
  std::optional<std::string> Next(Place place) override;
  // Now and then a key while a report prints; now and then a printer that is
  // off (device fault) and, rarely, one that ends the program (out of paper,
  // time-out).
  std::optional<std::string> TypedAhead(Place place) override;
  int PrinterFault() override;
  // Draws the leanings of the next run: how often fields are ended, and
  // whether digits lean to 9 or to 0.
  void NewRun();

 private:
  std::uint32_t Share(const Weight& w) const;
  std::uint64_t Bits();
  std::uint32_t Below(std::uint32_t n);
  std::string Letter(std::string_view choices);
  void Echo(const std::string& key);

  std::uint64_t state_[4];
  // The text the last keys would leave on a line if they were echoed, and
  // where the next one would land: letters that would spell "inf" or "nan"
  // there are not typed, so that any such text on the screen is the
  // program's own.
  std::string line_;
  std::size_t pos_ = 0;
  std::uint32_t endScale_ = 16;  // sixteenths of the usual share of ENTER and ESC
  std::uint32_t digitStyle_ = 0;
};

// A fixed list of events, as kept in a regression test. A key typed ahead
// that the program does not poll for is read as a key it waits for; a
// printer failure the program does not reach is dropped.
class ListedKeys : public KeyStream {
 public:
  explicit ListedKeys(std::vector<std::string> keys) : keys_(std::move(keys)) {}
  std::optional<std::string> Next(Place) override;
  std::optional<std::string> TypedAhead(Place) override;
  int PrinterFault() override;

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
};

// How one run of the program ended. Quit ("Q" at the starting menu), Leave
// (F10 or choice 5) and Interrupt (Ctrl-C) are the program's own ends;
// KeysRanOut means the stream stopped first; Failed is a fault, a failure that
// ended the program among them (an arithmetic failure or a stopped printer is
// shown and the run goes on).
enum class End { Quit, Leave, Interrupt, KeysRanOut, Failed };
inline constexpr int kEndKinds = 5;
const char* EndName(End end);

// Screens seen, for the figures of a long run: how many times each was
// reached (entered from another screen).
inline constexpr int kLandmarks = 15;
const char* LandmarkName(int landmark);

struct Outcome {
  End Ending = End::KeysRanOut;
  std::string Failure;            // what went wrong, when Ending is Failed
  std::vector<std::string> Keys;  // every event of the run, from start-up
  long Landmarks[kLandmarks] = {};
  long PrinterSteps = 0;   // steps that reached the printer
  long PrinterFaults = 0;  // steps that failed
  long Reports = 0;        // pages ejected: reports printed to their end
};

struct FuzzOptions {
  // Screen operations (presents, beeps, polls) allowed between two key
  // requests; the program asks for a key after a handful.
  long WorkBound = 20000;
  // Stack the program may use below the first key request.
  std::size_t StackBound = 256 * 1024;
  // Bumped at every key request, for a watchdog in another thread.
  std::atomic<long>* Heartbeat = nullptr;
  // Keys of the run so far, kept up to date for a crash report.
  std::vector<std::string>* LiveKeys = nullptr;
};

// Runs the program once, from start-up with a fresh Run object, until it ends
// or the keys run out, checking after every key: the screen (cursor, colours,
// no "inf" or "nan" and no number that stands for one), the numbers of the
// problem record, the work done and stack used before the next key request,
// the paper (the same texts, lines of at most 80 columns), how the program
// ended and the time-log line it wrote.
Outcome RunOnce(KeyStream& keys, const FuzzOptions& options = {});

// The failure of replaying keys from start-up, or nothing when the run was
// clean, for regression tests.
std::optional<std::string> ReplayFailure(const std::vector<std::string>& keys);

// Keys as C++ source: a braced list of expressions of torvex::testing (the
// spellings of support/scripted_terminal.h and Ext / Ctl / Chr below).
std::string KeysAsSource(const std::vector<std::string>& keys);

// Spellings for kept key lists.
std::string Ext(int scan);                                // a two-character key
std::string Ctl(int code);                                // a control code, 1..31
std::string Chr(int code);                                // any one-character key
std::vector<std::string> Typed(const std::string& text);  // one key per character
std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts);

}  // namespace torvex::fuzzing
