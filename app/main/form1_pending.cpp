// Commands of the main menu whose windows are not built yet. Each is wired to its menu item and
// tool button already; its body arrives with the window named, and then moves out of this file.
#include "app/main/form1.h"

// Service window (TForm3): settings.
void TForm1::N2_1Click(TObject*) {}
