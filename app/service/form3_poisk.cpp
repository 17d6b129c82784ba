// The search and the sort panels of the service window and their openers in the main menu.
#include "app/main/form1.h"
#include "app/service/form3.h"
#include "app/service/poisk.h"

#include <algorithm>

// Builds the search panel and adds it to paneli_ next to the other panels of the window.
void TForm3::postroeniePoiska()
{
    PanelPoisk = place<TPanel>(this, {0, 0, 380, 105});
    paneli_.push_back(PanelPoisk);

    Label1 = new TLabel(PanelPoisk);
    Label1->setCaption("Введите строку для поиска");
    Label1->SetBounds(16, 12, 348, 16);
    Edit1 = place<TEdit>(PanelPoisk, {16, 32, 348, 24});
    // Keys typed in the search box go to klavishaPaneli together with Button1, the panel's search
    // button.
    Edit1->OnKeyPress = handler(this, &TForm3::Edit1KeyPress);
    Button1 = place<TButton>(PanelPoisk, "ПОИСК", {140, 66, 100, 28});
    Button1->OnClick = handler(this, &TForm3::Button1Click);
}

void TForm3::postroenieSortirovki()
{
    // Builds the sort panel, added to paneli_ in the same way.
    PanelSort = place<TPanel>(this, {0, 0, 380, 145});
    paneli_.push_back(PanelSort);

    Label2 = new TLabel(PanelSort);
    Label2->setCaption("Выберите поле для сортировки");
    Label2->SetBounds(16, 12, 348, 16);
    ComboBox1 = place<TComboBox>(PanelSort, {16, 32, 348, 24});
    // A drop-down list lets only a listed caption be chosen, so ItemIndex and Text always refer to
    // the same item.
    ComboBox1->setStyle(csDropDownList);
    ComboBox1->OnKeyPress = handler(this, &TForm3::ComboBox1KeyPress);
    RadioButton1 = place<TRadioButton>(PanelSort, "по возрастанию", {16, 66, 160, 20});
    // Ascending is the default; Button2Click reads only RadioButton1, so "по убыванию" means
    // RadioButton1 is unchecked.
    RadioButton1->setChecked(true);
    RadioButton1->OnKeyPress = handler(this, &TForm3::RadioButton1KeyPress);
    RadioButton2 = place<TRadioButton>(PanelSort, "по убыванию", {200, 66, 160, 20});
    RadioButton2->OnKeyPress = handler(this, &TForm3::RadioButton2KeyPress);
    Button2 = place<TButton>(PanelSort, "Сортировать!", {130, 102, 120, 28});
    Button2->OnClick = handler(this, &TForm3::Button2Click);
}

void TForm3::Edit1KeyPress(TObject*, char& Key)
{
    klavishaPaneli(Key, Button1);
}
// Every control of the sort panel routes its keys to Button2 through klavishaPaneli.
void TForm3::ComboBox1KeyPress(TObject*, char& Key)
{
    klavishaPaneli(Key, Button2);
}
void TForm3::RadioButton1KeyPress(TObject*, char& Key)
{
    klavishaPaneli(Key, Button2);
}
void TForm3::RadioButton2KeyPress(TObject*, char& Key)
{
    klavishaPaneli(Key, Button2);
}

void TForm3::Button1Click(TObject*)
{
    TForm1& glavnoe = *sost.okna.Form1;
    TStringGrid& spisok = *glavnoe.StringGrid1;
    // The code of the list's row 1; it is null when that row shows no employee.
    const std::string* kod1 = glavnoe.kodStroki(1);
    // True only when the last search stopped on row 1 and row 1 still shows the same employee;
    // pervajaStrokaPoiska uses it together with the current row to choose the row the search
    // starts from.
    const bool stroka1Najdena = najdenaStroka1_ && kod1 != nullptr && *kod1 == *najdenaStroka1_;
    // Searches the typed text from the start row up to RowCount-1, the last data row; a row's text
    // is every cell, column 0 included, each followed by CRLF, and a result above 0 is the found
    // row.
    const int najdena =
        app::poiskStroki(Edit1->Text(), app::pervajaStrokaPoiska(spisok.Row(), stroka1Najdena),
                         spisok.RowCount() - 1, [&spisok](int r, std::string& tekst) {
                             for (int c = 0; c < spisok.ColCount(); ++c)
                                 tekst.append(spisok.Cells(c, r)).append("\r\n");
                         });
    // The window closes whether a row was found or not, also when selecting it fails.
    try {
        if (najdena > 0) {
            // The memory of row 1 is cleared on every hit and set again only when the hit is row 1
            // itself.
            najdenaStroka1_.reset();
            if (najdena == 1 && kod1 != nullptr)
                najdenaStroka1_ = *kod1;
            // The found row's employee becomes the current one, also when it was highlighted.
            if (spisok.Row() != najdena)
                spisok.setRow(najdena);
            else
                glavnoe.vyborStroki(najdena);
        }
    } catch (...) {
        // The window is closed before the error goes on to the caller.
        Close();
        throw;
    }
    Close();
}

// Column i+1 of the main list becomes item i of the combo box, since column 0 and row 0 are
// skipped; Button2Click undoes this shift with ItemIndex()+1.
void TForm3::zapolnenieKolonokSortirovki()
{
    const TStringGrid& spisok = *sost.okna.Form1->StringGrid1;
    std::vector<std::string> zagolovki;
    for (int c = 1; c < spisok.ColCount(); ++c)
        zagolovki.push_back(spisok.Cells(c, 0));
    // Unchanged captions keep the current choice as it is.
    if (ComboBox1->Items().toVector() == zagolovki)
        return;
    // The columns changed (the column choice): the choice is kept only where it still names the
    // same caption, so the sort never takes another column than the one shown as chosen.
    const std::string vybrana = ComboBox1->ItemIndex() >= 0 ? ComboBox1->Text() : std::string();
    ComboBox1->Items().Assign(zagolovki);
    // For example, "Отдел" chosen at index 2 and moved to index 0 by the new columns stays chosen
    // at index 0; a caption that is gone leaves nothing chosen.
    ComboBox1->setItemIndex(vybrana.empty() ? -1 : ComboBox1->Items().IndexOf(vybrana));
}

// The combo box is refilled before the window is shown, so it lists the columns the list shows
// now.
void TForm1::N1_2Click(TObject*)
{
    TForm3& f = *sost.okna.servis();
    f.razmeshcheniePaneli(f.PanelSort);
    f.zapolnenieKolonokSortirovki();
    f.pokazOkna("Сортировка");
}

void TForm1::N1_1Click(TObject*)
{
    TForm3& f = *sost.okna.servis();
    f.razmeshcheniePaneli(f.PanelPoisk);
    f.pokazOkna("Поиск");
}

void TForm3::Button2Click(TObject*)
{
    TForm1& glavnoe = *sost.okna.Form1;
    const TStringGrid& spisok = *glavnoe.StringGrid1;
    // The payroll clerk's list shows no employees: there is nothing to sort.
    if (sost.konfig.konfigInterfejs != 0) {
        Close();
        return;
    }
    // With nothing chosen, ItemIndex -1 gives column 0.
    sortirovkaSpiska(spisok, ComboBox1->ItemIndex() + 1, RadioButton1->Checked());
    obnovlenieSpiska();
    glavnoe.setCaption(glavnoe.Caption() + " (Применена сортировка)");
    Close();
    glavnoe.StringGrid1->Repaint();
}

// Takes the chosen column's cell for data rows 1 to RowCount-1, or an empty string when the column
// is out of range; these cells and the list's employee codes go to sortirovkaKodov, whose result
// becomes the new code list.
void TForm3::sortirovkaSpiska(const TStringGrid& spisok, int kolonka, bool poVozrastaniju)
{
    std::vector<std::string> yachejki;
    // max keeps a grid with no rows from giving -1, which would turn into a huge size_t.
    yachejki.reserve(static_cast<size_t>(std::max(spisok.RowCount() - 1, 0)));
    for (int r = 1; r < spisok.RowCount(); ++r)
        yachejki.push_back(kolonka < spisok.ColCount() ? spisok.Cells(kolonka, r) : std::string());
    sost.spisokKodov = app::sortirovkaKodov(yachejki, kodySpiska(sost.spisokKodov, sost.tablOsnova),
                                            poVozrastaniju);
}

void TForm3::obnovlenieSpiska()
{
    // Refills the main list from the code list that the sort or a filter has just set.
    sost.okna.Form1->perezapolnenieSpiska(sost.spisokKodov);
}
