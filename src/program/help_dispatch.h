#pragma once

#include "core/run.h"
#include "core/steps.h"

namespace torvex {

// Runs the aid named by HelpKey, stores its answer, brings the form back and
// names the form field where editing resumes. Called by a form's field loop
// when F1 abandoned a field.
Step HelpDispatch(Run& run);

}  // namespace torvex
