// The several-employees page: its opening, the grid laid out per kind, the list and date picker
// laid over the open cell, the four buttons, the resize, and the save of one order per row.
#include "app/main/form1.h"
#include "app/orders/form4.h"
#include "app/orders/mnogo.h"
#include "platform/os/dates.h"
#include "platform/os/numbers.h"

// Builds the several-employees panel once: a toolbar with the four buttons, the grid that fills
// the panel, and the three editors that are laid over one cell at a time. Everything starts
// hidden. otkrytieMnogih shows the panel, and VidDok_mnogo shows the toolbar and grid once a kind
// is chosen.
void TForm4::postroenieMnogih()
{
    DokumPanelMnogo = place<TPanel>(DokumPanel, {2, 125, 506, 338});
    DokumPanelMnogo->setVisible(false);

    DokumToolBar = new TToolBar(DokumPanelMnogo);
    DokumToolBar->setHeight(26);
    SpeedButton1 = addToolButton(DokumToolBar, "+");
    SpeedButton1->setWidth(28);
    SpeedButton2 = addToolButton(DokumToolBar, "-");
    SpeedButton2->setWidth(28);
    DokumToolBar->AddGap(8);
    SpeedButton3 = addToolButton(DokumToolBar, "Заполнить ФИО");
    SpeedButton3->setWidth(122);
    SpeedButton4 = addToolButton(DokumToolBar, "Заполнить по аналогии");
    SpeedButton4->setWidth(172);
    DokumToolBar->arrange();
    SpeedButton1->OnClick = handler(this, &TForm4::SpeedButton1Click);
    SpeedButton2->OnClick = handler(this, &TForm4::SpeedButton2Click);
    SpeedButton3->OnClick = handler(this, &TForm4::SpeedButton3Click);
    SpeedButton4->OnClick = handler(this, &TForm4::SpeedButton4Click);

    DokumGrid = new TStringGrid(DokumPanelMnogo);
    DokumGrid->setAlign(alClient);
    DokumGrid->setDefaultRowHeight(20);
    // Typing straight into a cell works alongside the laid-over editors, so a cell may hold any
    // text; prikazyStrok checks every cell when the page is saved.
    DokumGrid->setOptions(goEditing | goColSizing);
    DokumGrid->setColCount(2);
    DokumGrid->setRowCount(2);
    // Column 0 is a narrow marker column and row 0 holds the captions, so data starts at column 1,
    // row 1; the select handler, the buttons and the save all rely on this.
    DokumGrid->setColWidths(0, 10);
    DokumGrid->OnSelectCell = handler(this, &TForm4::DokumGridSelectCell);
    DokumGrid->OnTopLeftChanged = handler(this, &TForm4::DokumGridTopLeftChanged);

    // Created after the grid, so that they lie over it.
    DokumGridComboBox = new TComboBox(DokumPanelMnogo);
    DokumGridComboBox->setStyle(csDropDownList);
    DokumGridComboBox->OnChange = handler(this, &TForm4::DokumGridComboBoxChange);
    DokumGridData = new TDateTimePicker(DokumPanelMnogo);
    DokumGridCheckBox = new TCheckBox(DokumPanelMnogo);
    // Also clears the list-choice flag, so no close can write back before a cell has been opened.
    skrytRedaktoryJachejki();
    DokumToolBar->setVisible(false);
    DokumGrid->setVisible(false);
}

void TForm4::otkrytieMnogih()
{
    DokumPanel->setLeft(0);
    DokumPanel->setTop(0);
    DokumPanel->setVisible(true);
    ZhurPanel->setVisible(false);
    DokumData->setDate(os::today());
    // The page keeps a 2-pixel margin on each side of the document panel (width − 4 at left 2),
    // which FormResize keeps as the window changes size.
    DokumPanelMnogo->setWidth(DokumPanel->Width() - 4);
    // The window takes the document panel's size before the panel is set to fill it, so the client
    // area starts at the panel's laid-out size.
    setClientWidth(DokumPanel->Width());
    setClientHeight(DokumPanel->Height());
    DokumPanel->setAlign(alClient);
    DokumPanelMnogo->setLeft(2);
    DokumPanelMnogo->setTop(125);
    DokumPanelMnogo->setVisible(true);
    DokumPanelOdin->setVisible(false);
    setCaption("Кадровый приказ");
    DokumZagolovok->setCaption("Выберите тип операции");
    for (TControl* c :
         std::initializer_list<TControl*>{DokumEdit1, DokumEdit2, DokumComboTipOper, DokumButOK})
        c->setEnabled(true);
    DokumEdit1->setText("");
    DokumEdit2->setText("");
    // Each row's order is printed from the one-employee editor; this page prints none.
    DokumButPech->setVisible(false);
    // Refills the type, employee, department and position lists. The type list is left with
    // nothing chosen, so the grid stays hidden until a kind is picked.
    zapolnenieSpiskov();
    // A hidden window gets its identifier from FormShow, because FormClose left it at 0. A window
    // already shown gets a fresh one here.
    if (Visible())
        sost.tekIdDok = app::novyjIdDok(tablicy.tablZhurDok);
    Show();
}

void TForm4::VidDok_mnogo(int vid)
{
    const std::vector<std::string> zagolovki = app::zagolovkiMnogih(vid);
    // A kind with no captions leaves the grid, its rows and its keys as they were.
    if (zagolovki.empty())
        return;
    DokumToolBar->setVisible(true);
    DokumGrid->setVisible(true);
    skrytRedaktoryJachejki();
    // Back to one data row. kodyStrok_ holds one employee key per grid row, with index 0 unused
    // for the caption row, and is kept as long as the grid's row count.
    DokumGrid->setRowCount(2);
    kodyStrok_.resize(2);
    // One more column than captions, because column 0 is the marker: caption k goes to column k +
    // 1.
    DokumGrid->setColCount(static_cast<int>(zagolovki.size()) + 1);
    for (size_t k = 0; k < zagolovki.size(); ++k)
        DokumGrid->setCells(static_cast<int>(k) + 1, 0, zagolovki[k]);
    if (vid == app::vdPriem) {
        // Only vdPriem gets set widths. The 11 values go to columns 1 to 11 in caption order;
        // every other kind keeps the grid's default widths.
        const int shiriny[] = {150, 50, 150, 150, 25, 30, 30, 30, 30, 50, 100};
        for (int k = 1; k <= 11; ++k)
            DokumGrid->setColWidths(k, shiriny[k - 1]);
    }
    // Makes the first data cell current and opens its editor, as choosing that cell would.
    tekStolbecDokumGrid = 1;
    tekStrokaDokumGrid = 1;
    otkrytRedaktorJachejki();
}

// Hides without writing back, unlike zakrytRedaktorJachejki. The cleared flag also stops a later
// close from taking anything from the list.
void TForm4::skrytRedaktoryJachejki()
{
    DokumGridComboBox->setVisible(false);
    DokumGridData->setVisible(false);
    DokumGridCheckBox->setVisible(false);
    vyborVJachejke_ = false;
}

void TForm4::otkrytRedaktorJachejki()
{
    const int col = tekStolbecDokumGrid;
    const int row = tekStrokaDokumGrid;
    const std::string zagolovok = DokumGrid->Cells(col, 0);
    const app::RedaktorJachejki redaktor = app::redaktorStolbca(zagolovok);
    const TRect r = DokumGrid->CellRect(col, row);
    // A text column uses the grid's own editing. A cell whose rectangle has no width, because it
    // is scrolled out of view, gets no editor either.
    if (redaktor == app::RedaktorJachejki::tekst || r.Width() <= 0)
        return;
    TControl* c = redaktor == app::RedaktorJachejki::spisok
                      ? static_cast<TControl*>(DokumGridComboBox)
                      : DokumGridData;
    nadJachejkoj(*c, r);
    // The editor starts at the cell's value, so that passing through a cell changes nothing.
    const std::string tekst = DokumGrid->Cells(col, row);
    if (redaktor == app::RedaktorJachejki::spisok) {
        // Items and keys come as a pair. The keys are kept for zakrytRedaktorJachejki, which
        // stores the chosen employee's key for column 1.
        app::PunktySpiska p = app::punktySpiska(sost, zagolovok);
        DokumGridComboBox->Items().Assign(p.punkty);
        klyuchiSpiskaJachejki_ = std::move(p.klyuchi);
        int vybor = -1;
        // The first item equal to the cell's text is chosen. When none matches, for example a name
        // typed by hand that is not in the list, the index is −1.
        for (int i = 0; i < DokumGridComboBox->Items().Count() && vybor < 0; ++i)
            if (DokumGridComboBox->Items()[i] == tekst)
                vybor = i;
        DokumGridComboBox->setItemIndex(vybor);
    } else {
        // An empty or unreadable cell opens at today.
        DokumGridData->setDate(os::tryParseShortDate(tekst).value_or(os::today()));
    }
    c->setVisible(true);
    c->BringToFront();
    c->SetFocus();
    // Cleared after the item is set, so only a DokumGridComboBoxChange that comes after this marks
    // a choice to write back.
    vyborVJachejke_ = false;
}

// Lays the editor over the cell as the page does: one pixel in from the cell's left and top edges,
// one pixel wider and higher than the cell.
void TForm4::nadJachejkoj(TControl& redaktor, const TRect& r)
{
    // For example, a grid at left 0, top 26 with a cell at (10, 20) of 150 × 20 gives bounds (11,
    // 47, 151, 21).
    redaktor.SetBounds(DokumGrid->Left() + r.Left + 1, DokumGrid->Top() + r.Top + 1, r.Width() + 1,
                       r.Height() + 1);
}

// The open cell's editor follows its cell as the grid scrolls; a cell scrolled out of view takes
// the editor's value, as when another cell is chosen, and the editor goes.
void TForm4::DokumGridTopLeftChanged(TObject*)
{
    TControl* redaktor = DokumGridComboBox->Visible() ? static_cast<TControl*>(DokumGridComboBox)
                         : DokumGridData->Visible()   ? static_cast<TControl*>(DokumGridData)
                                                      : nullptr;
    // When neither editor is shown, a scroll changes nothing.
    if (!redaktor)
        return;
    const TRect r = DokumGrid->CellRect(tekStolbecDokumGrid, tekStrokaDokumGrid);
    // A zero width means the cell has scrolled out of view.
    if (r.Width() <= 0)
        zakrytRedaktorJachejki();
    else
        nadJachejkoj(*redaktor, r);
}

void TForm4::zakrytRedaktorJachejki()
{
    // Works on the cell opened last, not on a newly chosen one: DokumGridSelectCell calls this
    // before it moves the current position.
    const int col = tekStolbecDokumGrid;
    const int row = tekStrokaDokumGrid;
    // The picker, which started at the cell's date (today for an empty cell), gives the date it
    // shows; the list only an item the user chose.
    if (row >= 1 && row < DokumGrid->RowCount()) {
        if (DokumGridData->Visible()) {
            DokumGrid->setCells(col, row, os::formatShortDate(DokumGridData->Date()));
        } else if (vyborVJachejke_ && DokumGridComboBox->Visible()
                   && DokumGridComboBox->ItemIndex() >= 0) {
            const int i = DokumGridComboBox->ItemIndex();
            DokumGrid->setCells(col, row, DokumGridComboBox->Items()[i]);
            // Column 1 is the employee column. The chosen record's key goes into kodyStrok_ so
            // that sotrudnik finds that exact record when saving, even if two employees share the
            // name. The resize keeps the index valid however many rows were added.
            if (col == 1 && i < static_cast<int>(klyuchiSpiskaJachejki_.size())) {
                kodyStrok_.resize(static_cast<size_t>(DokumGrid->RowCount()));
                kodyStrok_[static_cast<size_t>(row)] =
                    klyuchiSpiskaJachejki_[static_cast<size_t>(i)];
            }
        }
    }
    skrytRedaktoryJachejki();
}

void TForm4::DokumGridSelectCell(TObject*, int ACol, int ARow, bool&)
{
    // Column 0 and the caption row are not data. Moving to them hides the open editor without
    // writing its value back.
    const bool dannye = ACol >= 1 && ARow >= 1;
    if (dannye)
        zakrytRedaktorJachejki();
    else
        skrytRedaktoryJachejki();
    tekStolbecDokumGrid = ACol;
    tekStrokaDokumGrid = ARow;
    // No editor opens before a kind is chosen, because the captions come from the kind.
    if (dannye && DokumComboTipOper->ItemIndex() >= 0)
        otkrytRedaktorJachejki();
}

void TForm4::DokumGridComboBoxChange(TObject*)
{
    vyborVJachejke_ = true;
}

void TForm4::SpeedButton1Click(TObject*)
{
    DokumGrid->setRowCount(DokumGrid->RowCount() + 1);
    // The new last row gets an empty key, so its employee is found by name when saving.
    kodyStrok_.resize(static_cast<size_t>(DokumGrid->RowCount()));
}

void TForm4::SpeedButton2Click(TObject*)
{
    // The one data row stays, so that the caption row stays fixed.
    const int strok = DokumGrid->RowCount();
    if (strok <= 2)
        return;
    // An editor open on the row being removed is hidden without writing back. tekStrokaDokumGrid
    // still names the removed row, which the row check in zakrytRedaktorJachejki then ignores.
    if (tekStrokaDokumGrid == strok - 1)
        skrytRedaktoryJachejki();
    DokumGrid->setRowCount(strok - 1);
    kodyStrok_.resize(static_cast<size_t>(strok - 1));
}

void TForm4::SpeedButton3Click(TObject*)
{
    // The open editor's value goes into its cell first.
    zakrytRedaktorJachejki();
    // One row per employee the main list shows, in its order (an employee listed twice gets two).
    std::vector<std::string> kody;
    std::vector<int32_t> zapisi;
    for (const std::string& kod : app::kodySpiska(sost.spisokKodov, sost.tablOsnova)) {
        const std::optional<int32_t> chislo = os::tryParseInteger(kod);
        // A code that is not an integer, or that has no record in the main table, is left out.
        const int32_t r = chislo ? app::nomerstrokipokodu(sost.tablOsnova, *chislo) : 0;
        if (r > 0) {
            kody.push_back(kod);
            zapisi.push_back(r);
        }
    }
    // One caption row plus one row per employee found, but at least 2 rows. For example, three
    // employees found give 4 rows; none found gives 2 rows, with row 1's name cell left unwritten.
    DokumGrid->setRowCount(std::max<int>(2, static_cast<int>(zapisi.size()) + 1));
    // Every key is emptied first, then row i + 1 gets the code of employee i.
    kodyStrok_.assign(static_cast<size_t>(DokumGrid->RowCount()), std::string());
    for (size_t i = 0; i < zapisi.size(); ++i) {
        DokumGrid->setCells(1, static_cast<int>(i) + 1,
                            app::znachenie(sost.tablOsnova, zapisi[i], "FIO"));
        kodyStrok_[i + 1] = kody[i];
    }
}

void TForm4::SpeedButton4Click(TObject*)
{
    // The open editor's value is written first, so it is copied too.
    zakrytRedaktorJachejki();
    // Copies columns 2 onwards of the grid's selected row into every row below it; column 1 (the
    // names) and the rows above stay as they are. For example, with row 2 selected in a 5-row
    // grid, rows 3 and 4 are filled.
    const int iz = DokumGrid->Row();
    for (int row = iz + 1; row < DokumGrid->RowCount(); ++row)
        for (int col = 2; col < DokumGrid->ColCount(); ++col)
            DokumGrid->setCells(col, row, DokumGrid->Cells(col, iz));
}

void TForm4::FormResize(TObject*)
{
    DokumPanelMnogo->setWidth(DokumPanel->Width() - 4);
}

void TForm4::sohranenieMnogih()
{
    // The open editor's value is written before the cells are read.
    zakrytRedaktorJachejki();
    app::ShapkaMnogih shapka;
    shapka.vid = DokumComboTipOper->ItemIndex();
    shapka.nomer = DokumEdit1->Text();
    shapka.data = os::formatShortDate(DokumData->Date());
    shapka.osnovanie = DokumEdit2->Text();
    std::vector<app::StrokaMnogih> stroki;
    // Keeps one key per grid row, so the row indexes below are valid.
    kodyStrok_.resize(static_cast<size_t>(DokumGrid->RowCount()));
    for (int row = 1; row < DokumGrid->RowCount(); ++row) {
        app::StrokaMnogih stroka;
        // Cells are read from column 0 on, so jachejki[k] is grid column k, which is how
        // prikazyStrok reads them.
        for (int col = 0; col < DokumGrid->ColCount(); ++col)
            stroka.jachejki.push_back(DokumGrid->Cells(col, row));
        stroka.kod = kodyStrok_[static_cast<size_t>(row)];
        stroki.push_back(std::move(stroka));
    }
    // prikazyStrok fills this with the grid row of each order, one entry per order position.
    std::vector<int> nomeraStrok;
    const BusyCursor zanjat;
    // prikazyStrok throws Otkaz at the first bad cell, before anything is written. The exception
    // leaves this function and DokumButOKClick, so the window stays open.
    const std::vector<app::Prikaz> prikazy =
        app::prikazyStrok(sost, tablicy, shapka, stroki, nomeraStrok);
    std::vector<std::string> nezapisany;
    try {
        // All the orders are saved under one new identifier taken from the journal, not under
        // sost.tekIdDok.
        nezapisany =
            app::sohranenieDokumentov(sost, tablicy, app::novyjIdDok(tablicy.tablZhurDok), prikazy);
    } catch (const app::OtkazPrikaza& otkaz) {
        // The refused order is named by its row of the grid.
        throw app::Otkaz("Строка " + std::to_string(nomeraStrok.at(otkaz.nomer)) + ": "
                         + otkaz.what() + " Ничего не сохранено.");
    }
    // Whatever sohranenieDokumentov reports as not written is shown. The OK handler then goes on
    // to close the window.
    if (!nezapisany.empty())
        ShowMessage(app::tekstNezapisannyh(nezapisany));
}
