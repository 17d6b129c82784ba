// The position picker of the reference panel: opened by the card's "..." and by the "..." of the
// three filter boxes; a double click on a row that shows a position writes it where the mode
// says. A double click anywhere else, or in a book, does nothing.
#include "app/card/form2.h"
#include "app/service/form3.h"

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

void TForm2::Button4Click(TObject*)
{
    sost.okna.Form3->otkrytieSpravochnika(app::RezhimSpravochnika::DolzhnostKarty, 0, kodKarty());
}
