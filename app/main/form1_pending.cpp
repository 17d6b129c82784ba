// Commands of the main menu whose windows are not built yet. Each is wired to its menu item and
// tool button already; its body arrives with the window named, and then moves out of this file.
#include "app/main/form1.h"

// Service window (TForm3): search, sort, filter and its presets, bulk change.
void TForm1::N1_1Click(TObject*) {}
void TForm1::N1_2Click(TObject*) {}
void TForm1::N1_3Click(TObject*) {}
void TForm1::N1_6Click(TObject*) {}
void TForm1::N1_7Click(TObject*) {}
void TForm1::N1_8Click(TObject*) {}
// Service window: settings, reference books, column choice, About panel.
void TForm1::N2_1Click(TObject*) {}
void TForm1::N2_3Click(TObject*) {}
void TForm1::N2_4Click(TObject*) {}
void TForm1::N2_7Click(TObject*) {}
void TForm1::N3_1Click(TObject*) {}
// Orders window (TForm4): several-employees page.
void TForm1::N6_2Click(TObject*) {}
