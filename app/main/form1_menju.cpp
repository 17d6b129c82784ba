// The main menu's own commands and the buttons that click menu items.
#include "app/card/form2.h"
#include "app/main/form1.h"

void TForm1::N1_10Click(TObject*)
{
    // The payroll clerk's interface opens no card; nor is there a card without an employee.
    if (sost.konfig.konfigInterfejs != 0 || !app::proverkaTekushchego(sost))
        return;
    if (auto* okno = sost.okna.karta())
        okno->pokazKarty();
}

// Items that do nothing.
void TForm1::N6_3Click(TObject*) {}
void TForm1::N7_2Click(TObject*) {}
void TForm1::N2_6Click(TObject*) {}

void TForm1::N3_2Click(TObject*)
{
    ShowMessage("Руководство пользователя находится в файле \"Help.doc\".");
}

void TForm1::N4Click(TObject*)
{
    Close();
}

void TForm1::SpeedButton1Click(TObject*)
{
    N1_10->Click();
}
void TForm1::SpeedButton2Click(TObject*)
{
    N1_1->Click();
}
void TForm1::SpeedButton3Click(TObject*)
{
    N1_2->Click();
}
void TForm1::SpeedButton4Click(TObject*)
{
    N1_3->Click();
}
void TForm1::SpeedButton7Click(TObject*)
{
    N1_5->Click();
}
void TForm1::SpeedButton8Click(TObject*)
{
    N1_4->Click();
}
void TForm1::SpeedButton9Click(TObject*)
{
    N1_9->Click();
}
void TForm1::SpeedButton10Click(TObject*)
{
    N5_1->Click();
}
void TForm1::SpeedButton6Click(TObject*)
{
    N2_7->Click();
}
void TForm1::SpeedButton5Click(TObject*)
{
    N2_1->Click();
}
void TForm1::Button1Click(TObject*)
{
    N1_4->Click();
}
void TForm1::Button2Click(TObject*)
{
    N1_9->Click();
}
