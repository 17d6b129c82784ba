// The bulk change panel: the value list of the listed employees, the column choice over its
// header, the list or date picker laid over a value cell (each writing only into the row it was
// laid over, and only when the user picks; focused by a click or a typed key, so that the arrow
// keys pass through the rows), "Заполнить", "O K" over the rules of massovoe.h, and
// the main menu's opener.
#include "app/main/form1.h"
#include "app/model/indeks_kodov.h"
#include "app/service/form3.h"
#include "app/service/vybor_stolbcov.h"
#include "platform/os/dates.h"
#include "platform/os/numbers.h"

#include <set>

namespace {

constexpr int kKolonkaZnachenija = 1;
constexpr int kKolonkaKoda = 2;

}  // namespace

void TForm3::postroenieObrabotki()
{
    PanelObrab = place<TPanel>(this, {0, 0, 313, 350});
    paneli_.push_back(PanelObrab);

    ValueList = place<TStringGrid>(PanelObrab, {4, 4, 305, 246});
    ValueList->setDefaultRowHeight(20);
    ValueList->setOptions(goEditing | goColSizing);
    ValueList->setColCount(2);
    ValueList->setRowCount(2);
    ValueList->setFixedCols(0);
    ValueList->setColWidths(0, 132);
    ValueList->setColWidths(kKolonkaZnachenija, 150);
    ValueList->OnSelectCell = handler(this, &TForm3::ValueListSelectCell);
    ValueList->OnClick = handler(this, &TForm3::ValueListClick);
    ValueList->OnKeyPress = handler(this, &TForm3::ValueListKeyPress);

    // Created after the grid, so that they lie over it.
    ComboBox4 = new TComboBox(PanelObrab);
    ComboBox4->setStyle(csDropDownList);
    ComboBox4->OnChange = handler(this, &TForm3::ComboBox4Change);
    ValueComboBox = new TComboBox(PanelObrab);
    ValueComboBox->setStyle(csDropDownList);
    ValueComboBox->setVisible(false);
    ValueComboBox->OnChange = handler(this, &TForm3::ValueComboBoxChange);
    ValueData = new TDateTimePicker(PanelObrab);
    ValueData->setVisible(false);
    ValueData->OnChange = handler(this, &TForm3::ValueDataChange);

    LabelObrab = place<TLabel>(
        PanelObrab, "Изменения на дату:                 Текущие данные:", {8, 256, 297, 16});
    DataIzm = place<TDateTimePicker>(PanelObrab, {8, 274, 110, 24});
    DataIzm->setDate(os::today());
    Button21 = place<TButton>(PanelObrab, "Заполнить", {176, 273, 100, 26});
    Button21->OnClick = handler(this, &TForm3::Button21Click);

    Button17 = place<TButton>(PanelObrab, "O K", {56, 314, 90, 28});
    Button17->OnClick = handler(this, &TForm3::Button17Click);
    Button18 = place<TButton>(PanelObrab, "Отмена", {160, 314, 90, 28});
    Button18->OnClick = handler(this, &TForm3::Button18Click);
}

void TForm3::zapolnenieObrabotki()
{
    stolbecObrab_.reset();
    spisokObrab_.reset();
    skrytieRedaktorovObrabotki();

    // The rows are the employees the list shows, in its order, taken now: the values go to
    // them even when the list is sorted or filtered while the panel is open. A code without a
    // main record names nobody and gets no row.
    const app::IndeksKodov osnova(sost.tablOsnova, "KOD");
    kodyObrab_.assign(1, std::string());
    std::vector<int32_t> zapisi;
    for (const std::string& kod : app::kodySpiska(sost.spisokKodov, sost.tablOsnova)) {
        if (!os::tryParseInteger(kod))
            continue;
        if (const int32_t N = osnova.pervaja(kod)) {
            kodyObrab_.push_back(kod);
            zapisi.push_back(N);
        }
    }
    ValueList->setColCount(2);
    ValueList->setRowCount(std::max<int>(2, static_cast<int>(kodyObrab_.size())));
    for (int r = 0; r < ValueList->RowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            ValueList->setCells(c, r, "");
    for (size_t i = 0; i < zapisi.size(); ++i)
        ValueList->setCells(0, static_cast<int>(i) + 1,
                            app::znachenie(sost.tablOsnova, zapisi[i], "FIO"));
    strokaObrab = 0;

    app::obnovlenieStolbcov(sost);
    std::vector<std::string> zagolovki;
    for (const app::Stolbec_otobrazhenija& st : sost.stolbcy)
        zagolovki.push_back(st.stolbGrid);
    ComboBox4->Items().Assign(zagolovki);
    ComboBox4->setItemIndex(-1);
    const TRect r = ValueList->CellRect(kKolonkaZnachenija, 0);
    ComboBox4->SetBounds(ValueList->Left() + r.Left + 1, ValueList->Top() + r.Top + 1,
                         r.Width() + 1, r.Height() + 1);
    ComboBox4->setVisible(true);
    ComboBox4->BringToFront();
    ValueData->setDate(os::today());
}

void TForm3::ComboBox4Change(TObject*)
{
    const int i = ComboBox4->ItemIndex();
    if (i < 0 || i >= static_cast<int>(sost.stolbcy.size()))
        return;
    const app::Stolbec_otobrazhenija& stolbec = sost.stolbcy[static_cast<size_t>(i)];
    // A column the change cannot write is refused now, before any value is entered for it; the
    // choice stays open for another.
    app::proverkaStolbca(sost, stolbec);
    stolbecObrab_ = stolbec;
    ValueList->setCells(kKolonkaZnachenija, 0, stolbec.stolbGrid);
    spisokObrab_ = app::spisokKolonki(sost, stolbec.poleBazy);
    ValueComboBox->Items().Assign(spisokObrab_ ? spisokObrab_->punkty : std::vector<std::string>());
    if (spisokObrab_ && spisokObrab_->stolbecKodov) {
        ValueList->setColCount(3);
        ValueList->setColWidths(kKolonkaKoda, -1);
        for (int r = 0; r < ValueList->RowCount(); ++r)
            ValueList->setCells(kKolonkaKoda, r, "");
    }
    ComboBox4->setVisible(false);
}

void TForm3::ValueListSelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
{
    CanSelect = true;
    skrytieRedaktorovObrabotki();
    strokaObrab = ARow;
    if (ACol == kKolonkaZnachenija && ARow >= 1 && stolbecObrab_)
        otkrytieRedaktoraObrabotki(ARow);
}

// The editor laid over a cell takes the focus from a click on the cell or a key typed there, not
// from an arrow key's move: the arrow keys go on through the rows, where a focused list or
// picker would take the next arrow as a new value for the row and each row passed would get one.
void TForm3::ValueListClick(TObject*)
{
    if (TControl* redaktor = redaktorTekushchejStroki())
        redaktor->SetFocus();
}

void TForm3::ValueListKeyPress(TObject*, char& Key)
{
    if (TControl* redaktor = redaktorTekushchejStroki()) {
        redaktor->SetFocus();
        Key = 0;
    }
}

TControl* TForm3::redaktorTekushchejStroki() const
{
    if (strokaRedaktoraObrab_ < 1 || strokaRedaktoraObrab_ != ValueList->Row()
        || ValueList->Col() != kKolonkaZnachenija)
        return nullptr;
    if (ValueComboBox->Visible())
        return ValueComboBox;
    if (ValueData->Visible())
        return ValueData;
    return nullptr;
}

void TForm3::otkrytieRedaktoraObrabotki(int stroka)
{
    const std::string tekst = ValueList->Cells(kKolonkaZnachenija, stroka);
    TControl* redaktor = nullptr;
    if (spisokObrab_) {
        // The list starts at the row's value, so that passing through a row changes nothing.
        int punkt = -1;
        if (spisokObrab_->stolbecKodov)
            punkt = app::punktKoda(*spisokObrab_, ValueList->Cells(kKolonkaKoda, stroka));
        for (int i = 0; punkt < 0 && i < static_cast<int>(spisokObrab_->punkty.size()); ++i)
            if (spisokObrab_->punkty[static_cast<size_t>(i)] == tekst)
                punkt = i;
        ValueComboBox->setItemIndex(punkt);
        redaktor = ValueComboBox;
    } else if (stolbecObrab_->stolbGrid.find("Дата") != std::string::npos) {
        ValueData->setDate(os::tryParseShortDate(tekst).value_or(os::today()));
        redaktor = ValueData;
    } else {
        return;
    }
    // The row is scrolled into view first, so that the editor lies over its cell.
    if (stroka < ValueList->TopRow())
        ValueList->setTopRow(stroka);
    else if (stroka >= ValueList->TopRow() + ValueList->VisibleRowCount())
        ValueList->setTopRow(std::max(1, stroka - ValueList->VisibleRowCount() + 1));
    const TRect r = ValueList->CellRect(kKolonkaZnachenija, stroka);
    if (r.Width() <= 0)
        return;
    redaktor->SetBounds(ValueList->Left() + r.Left + 1, ValueList->Top() + r.Top + 1, r.Width() + 1,
                        r.Height() + 1);
    strokaRedaktoraObrab_ = stroka;
    redaktor->setVisible(true);
    redaktor->BringToFront();
}

void TForm3::skrytieRedaktorovObrabotki()
{
    ValueComboBox->setVisible(false);
    ValueData->setVisible(false);
    strokaRedaktoraObrab_ = 0;
}

void TForm3::ValueComboBoxChange(TObject*)
{
    const int stroka = strokaRedaktoraObrab_;
    const int i = ValueComboBox->ItemIndex();
    if (!spisokObrab_ || stroka < 1 || stroka >= ValueList->RowCount() || i < 0
        || i >= static_cast<int>(spisokObrab_->punkty.size()))
        return;
    ValueList->setCells(kKolonkaZnachenija, stroka, spisokObrab_->punkty[static_cast<size_t>(i)]);
    if (spisokObrab_->stolbecKodov)
        ValueList->setCells(kKolonkaKoda, stroka, spisokObrab_->kody[static_cast<size_t>(i)]);
    skrytieRedaktorovObrabotki();
    ValueList->SetFocus();
}

void TForm3::ValueDataChange(TObject*)
{
    const int stroka = strokaRedaktoraObrab_;
    if (!ValueData->Visible() || stroka < 1 || stroka >= ValueList->RowCount())
        return;
    ValueList->setCells(kKolonkaZnachenija, stroka, os::formatShortDate(ValueData->Date()));
}

void TForm3::Button21Click(TObject*)
{
    if (!stolbecObrab_)
        return;
    skrytieRedaktorovObrabotki();
    const std::vector<std::string> kody(kodyObrab_.begin() + 1, kodyObrab_.end());
    const std::vector<std::string> znachenija =
        app::tekushchieZnachenija(sost, *stolbecObrab_, kody);
    const bool sKodami = spisokObrab_ && spisokObrab_->stolbecKodov;
    for (size_t i = 0; i < znachenija.size(); ++i) {
        const int stroka = static_cast<int>(i) + 1;
        const std::string& v = znachenija[i];
        if (!sKodami) {
            ValueList->setCells(kKolonkaZnachenija, stroka, v);
            continue;
        }
        // The row shows the stored code's text and keeps the code itself, so that "O K" writes
        // it back unchanged unless the user picks another.
        const int punkt = app::punktKoda(*spisokObrab_, v);
        ValueList->setCells(kKolonkaZnachenija, stroka,
                            punkt >= 0 ? spisokObrab_->punkty[static_cast<size_t>(punkt)] : v);
        ValueList->setCells(kKolonkaKoda, stroka, v);
    }
}

void TForm3::Button17Click(TObject*)
{
    if (!stolbecObrab_)
        return;
    skrytieRedaktorovObrabotki();
    const int kolonka = ValueList->ColCount() == 3 ? kKolonkaKoda : kKolonkaZnachenija;
    std::vector<app::StrokaObrabotki> stroki;
    for (int r = 1; r < ValueList->RowCount() && r < static_cast<int>(kodyObrab_.size()); ++r)
        stroki.push_back({kodyObrab_[static_cast<size_t>(r)], ValueList->Cells(kolonka, r)});
    std::vector<std::string> propushcheny;
    {
        BusyCursor zanjat;
        propushcheny = app::massovoeIzmenenie(sost, *stolbecObrab_, stroki, DataIzm->Date());
        // The change is written: what follows reads the other tables again and shows the
        // change. An error there (a table that cannot be read, a photo) is told; it neither
        // undoes nor repeats the change, and the window closes as after any success.
        runGuarded([&] {
            app::perechitkaPosleIzmenenija(sost, *stolbecObrab_);
            // The refill selects the current employee again, with the history record just added.
            sost.okna.Form1->perezapolnenieSpiska(sost.spisokKodov);
            sost.okna.Form1->obnovlenieKarty();
        });
    }
    Close();
    if (propushcheny.empty())
        return;
    std::set<std::string> kody(propushcheny.begin(), propushcheny.end());
    std::string imena;
    for (size_t r = 1; r < kodyObrab_.size(); ++r)
        if (kody.contains(kodyObrab_[r])) {
            imena +=
                "\n" + ValueList->Cells(0, static_cast<int>(r)) + " (код " + kodyObrab_[r] + ")";
            kody.erase(kodyObrab_[r]);
        }
    ShowMessage("У этих сотрудников нет записи в таблице колонки \"" + stolbecObrab_->stolbGrid
                + "\", значение им не записано:" + imena);
}

void TForm3::Button18Click(TObject*)
{
    Close();
}

void TForm1::N1_8Click(TObject*)
{
    TForm3& f = *sost.okna.servis();
    f.razmeshcheniePaneli(f.PanelObrab);
    f.zapolnenieObrabotki();
    f.pokazOkna("Общая обработка");
}
