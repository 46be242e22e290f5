// F1 pages through three help pages; F2 shows the third alone as the tab legend.
#pragma once

#include "core/program.h"

namespace fretix {

enum class HelpMode { AllPages = 1, LegendOnly = 2 };

void ShowHelpPages(Program& p);
void ShowTabLegend(Program& p);
void RunHelpPages(Program& p, HelpMode mode);

}  // namespace fretix
