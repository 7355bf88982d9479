#pragma once

namespace torvex {

struct Road;  // road/road.h: what one road of problems is made of

// What a screen hands over to: the run loop calls the named step next. Screens
// never call the next screen themselves, so the stack does not grow with use.
// The steps of a problem carry its road.
enum class StepKind {
  StartingMenu,
  NewProblem,
  EditForm,  // Field: the form row to start at
  ShowResults,
  WhatNext,
  LineAnswers,   // the line sizing and answers screen of the problem
  HelpDispatch,  // F1 abandoned the form field at row Field: run the aid it names
  Leave,         // LeaveProgram
  Quit,          // "Q" at the starting menu: end at once
};

struct Step {
  StepKind Kind = StepKind::StartingMenu;
  int Field = 0;
  const Road* OnRoad = nullptr;  // the road whose steps these are; null for none
  bool operator==(const Step&) const = default;
};

}  // namespace torvex
