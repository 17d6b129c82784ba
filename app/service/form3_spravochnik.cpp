// The reference panel and the position picker over it.
#include "app/card/form2.h"
#include "app/main/form1.h"
#include "app/service/form3.h"
#include "app/service/nastrojki.h"
#include "tables/select.h"

// The reference panel: its controls, the opening in each mode, the books' edit, add, delete,
// "О К" and "Отмена", and the two book commands of the main menu. The pickers' choice follows.
// Every handler acts by the mode its opener set.

namespace {

constexpr int kShirinaSpravochnika = 673;
constexpr int kVysotaSpravochnika = 329;
// The number column is as wide as its header "№ п/п": at 7 pixels a character of its field the
// header is cut to "№ п/г".
constexpr int kShirinaKolonkiNomera = 50;

}  // namespace

void TForm3::postroenieSpravochnika()
{
    PanelSprav = place<TPanel>(this, {0, 0, kShirinaSpravochnika, kVysotaSpravochnika});
    paneli_.push_back(PanelSprav);

    ToolBarSprav = new TToolBar(PanelSprav);
    ToolBarSprav->setHeight(28);
    ToolBarSprav->setButtonWidth(26);
    ToolBarSprav->setButtonHeight(26);
    SpeedButton1 = addToolButton(ToolBarSprav, "+", "Добавить запись");
    SpeedButton1->OnClick = handler(this, &TForm3::SpeedButton1Click);
    SpeedButton2 = addToolButton(ToolBarSprav, "-", "Удалить запись");
    SpeedButton2->OnClick = handler(this, &TForm3::SpeedButton2Click);
    ToolBarSprav->arrange();

    TabControl1 =
        place<TTabControl>(PanelSprav, {0, 30, kShirinaSpravochnika, kVysotaSpravochnika - 72});
    TabControl1->setAnchors(akLeft | akTop | akRight | akBottom);
    StringGrid1 = new TStringGrid(TabControl1);
    StringGrid1->setAlign(alClient);
    StringGrid1->setDefaultRowHeight(20);
    StringGrid1->OnSelectCell = handler(this, &TForm3::StringGrid1SelectCell);
    StringGrid1->OnSetEditText = handler(this, &TForm3::StringGrid1SetEditText);
    StringGrid1->OnDblClick = handler(this, &TForm3::StringGrid1DblClick);

    Button10 = place<TButton>(PanelSprav, "О К",
                              {kShirinaSpravochnika - 190, kVysotaSpravochnika - 36, 85, 28});
    Button10->setAnchors(akRight | akBottom);
    Button10->OnClick = handler(this, &TForm3::Button10Click);
    Button11 = place<TButton>(PanelSprav, "Отмена",
                              {kShirinaSpravochnika - 95, kVysotaSpravochnika - 36, 85, 28});
    Button11->setAnchors(akRight | akBottom);
    Button11->OnClick = handler(this, &TForm3::Button11Click);

    Button14->OnClick = handler(this, &TForm3::Button14Click);
    Button19->OnClick = handler(this, &TForm3::Button19Click);
    Button20->OnClick = handler(this, &TForm3::Button20Click);
}

void TForm3::otkrytieSpravochnika(app::RezhimSpravochnika rezhim, int oknoFiltra,
                                  std::optional<int32_t> kodKarty)
{
    // The panel may have been stretched with the window; each opening starts from its own size.
    PanelSprav->setAlign(alNone);
    PanelSprav->SetBounds(0, 0, kShirinaSpravochnika, kVysotaSpravochnika);
    razmeshcheniePaneli(PanelSprav);
    const bool kniga = app::knigaRedaktiruetsja(rezhim);
    PanelSprav->setAlign(kniga ? alClient : alTop);
    for (TControl* c :
         std::initializer_list<TControl*>{Button10, Button11, SpeedButton1, SpeedButton2})
        c->setVisible(kniga);
    ToolBarSprav->arrange();
    rezhimSpravochnika_ = rezhim;
    oknoFiltraSpravochnika_ = oknoFiltra;
    kodKartyVybora_ = kodKarty;
    pokazSpravochnika();
    StringGrid1->setOptions(kniga ? StringGrid1->Options() & ~goRowSelect
                                  : StringGrid1->Options() | goRowSelect);
    switch (rezhim) {
    case app::RezhimSpravochnika::Otdely:
        pokazOkna("Справочник отделов");
        break;
    case app::RezhimSpravochnika::Dolzhnosti:
        pokazOkna("Справочник должностей");
        break;
    case app::RezhimSpravochnika::DolzhnostKarty:
        pokazOkna("Выберите должность сотрудника");
        break;
    case app::RezhimSpravochnika::DolzhnostFiltra:
        pokazOkna("Фильтр №" + std::to_string(oknoFiltra + 1) + " по должностям");
        break;
    case app::RezhimSpravochnika::Net:
        break;
    }
}

app::RezhimSpravochnika TForm3::rezhimSpravochnika() const
{
    return PanelSprav->Visible() ? rezhimSpravochnika_ : app::RezhimSpravochnika::Net;
}

void TForm3::pokazSpravochnika()
{
    const app::Tablica& t = app::tablicaSpravochnika(sost, rezhimSpravochnika_);
    tables::pokazBazy(t.baza(), t.dannye(), *StringGrid1);
    for (const auto& [imja, zagolovok] : app::zagolovkiSpravochnika(rezhimSpravochnika_))
        if (const int k = app::pole(t, imja); k > 0) {
            StringGrid1->setCells(k, 0, zagolovok);
            if (imja == "NOM" && StringGrid1->ColWidths(k) < kShirinaKolonkiNomera)
                StringGrid1->setColWidths(k, kShirinaKolonkiNomera);
        }
}

void TForm3::StringGrid1SelectCell(TObject*, int, int ARow, bool& CanSelect)
{
    CanSelect = true;
    strokaSprav = ARow;
}

void TForm3::StringGrid1SetEditText(TObject*, int ACol, int ARow, const std::string& Value)
{
    const app::RezhimSpravochnika rezhim = rezhimSpravochnika();
    if (!app::knigaRedaktiruetsja(rezhim))
        return;
    app::Tablica& kniga = app::tablicaSpravochnika(sost, rezhim);
    if (app::pravkaSpravochnika(kniga, ARow, ACol, Value)) {
        // The automatic add made record 1 of the row typed into: its other cells show the record
        // (its number); the cell being typed keeps the editor's text.
        for (int c = 1; c < StringGrid1->ColCount(); ++c)
            if (c != ACol)
                StringGrid1->setCells(
                    c, ARow, tables::znacheniePolja(kniga.baza(), kniga.dannye(), ARow, c));
    }
}

void TForm3::SpeedButton1Click(TObject*)
{
    const app::RezhimSpravochnika rezhim = rezhimSpravochnika();
    if (!app::knigaRedaktiruetsja(rezhim))
        return;
    const int32_t zapis = app::dobavlenieVSpravochnik(app::tablicaSpravochnika(sost, rezhim));
    pokazSpravochnika();
    StringGrid1->setRow(zapis);
}

void TForm3::SpeedButton2Click(TObject*)
{
    const app::RezhimSpravochnika rezhim = rezhimSpravochnika();
    if (!app::knigaRedaktiruetsja(rezhim))
        return;
    // The record of the grid's current row, when that row shows one.
    const int stroka = StringGrid1->Row();
    if (app::udalenieVybrannojZapisi(app::tablicaSpravochnika(sost, rezhim), stroka))
        pokazSpravochnika();
}

void TForm3::Button10Click(TObject*)
{
    const app::RezhimSpravochnika rezhim = rezhimSpravochnika();
    if (!app::knigaRedaktiruetsja(rezhim))
        return;
    const std::vector<std::string> nezapisany =
        app::zapisTablic({&app::tablicaSpravochnika(sost, rezhim)});
    if (!nezapisany.empty()) {
        ShowMessage(app::tekstNezapisannyh(nezapisany));
        return;
    }
    Close();
}

void TForm3::Button11Click(TObject*)
{
    Close();
}

void TForm1::N2_3Click(TObject*)
{
    sost.okna.servis()->otkrytieSpravochnika(app::RezhimSpravochnika::Otdely);
}

void TForm1::N2_4Click(TObject*)
{
    sost.okna.servis()->otkrytieSpravochnika(app::RezhimSpravochnika::Dolzhnosti);
}

// The position picker of the reference panel: opened by the card's "..." and by the "..." of the
// three filter boxes; a double click on a row that shows a position writes it where the mode
// says. A double click anywhere else, or in a book, does nothing.

void TForm3::StringGrid1DblClick(TObject*)
{
    switch (rezhimSpravochnika()) {
    case app::RezhimSpravochnika::DolzhnostKarty:
    case app::RezhimSpravochnika::DolzhnostFiltra: {
        // The row the double click was made on, not the row selected before it; a caption, a
        // fixed cell or the empty area chooses nothing.
        const TGridCoord kletka = StringGrid1->MouseCell();
        if (kletka.X < StringGrid1->FixedCols())
            return;
        if (const int32_t zapis = app::vybrannajaZapis(sost.tablDolzh, kletka.Y))
            vyborDolzhnosti(zapis);
        return;
    }
    case app::RezhimSpravochnika::Otdely:
    case app::RezhimSpravochnika::Dolzhnosti:
    case app::RezhimSpravochnika::Net:
        return;
    }
}

void TForm3::vyborDolzhnosti(int32_t zapis)
{
    const std::string imja = app::znachenie(sost.tablDolzh, zapis, "DOLZH");
    switch (rezhimSpravochnika()) {
    case app::RezhimSpravochnika::DolzhnostKarty: {
        TForm2* karta = sost.okna.Form2;
        // The position goes to the employee the picker was opened for, while the card shows them.
        if (!kodKartyVybora_ || karta == nullptr || karta->kodKarty() != kodKartyVybora_) {
            ShowMessage("Карточка сотрудника, для которого выбиралась должность, уже закрыта "
                        "или показывает другого сотрудника. Должность не записана.");
            return;
        }
        app::zapisDolzhnostiSotrudnika(sost, *kodKartyVybora_, zapis);
        karta->Edit2->setText(imja);
        Close();
        return;
    }
    case app::RezhimSpravochnika::DolzhnostFiltra:
        okna_[static_cast<size_t>(oknoFiltraSpravochnika_)].tekst->setText(imja);
        razmeshcheniePaneli(PanelFiltr);
        pokazOkna("Фильтр");
        return;
    case app::RezhimSpravochnika::Otdely:
    case app::RezhimSpravochnika::Dolzhnosti:
    case app::RezhimSpravochnika::Net:
        return;
    }
}

void TForm3::Button14Click(TObject*)
{
    otkrytieSpravochnika(app::RezhimSpravochnika::DolzhnostFiltra, 0);
}

void TForm3::Button19Click(TObject*)
{
    otkrytieSpravochnika(app::RezhimSpravochnika::DolzhnostFiltra, 1);
}

void TForm3::Button20Click(TObject*)
{
    otkrytieSpravochnika(app::RezhimSpravochnika::DolzhnostFiltra, 2);
}
