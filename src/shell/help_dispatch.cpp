// STUB: replaced by the help dispatch.
#include "shell/help_dispatch.h"
namespace torvex {
Step HelpDispatch(Run&) { return Step{StepKind::EditLiquidForm, 2}; }
}  // namespace torvex
