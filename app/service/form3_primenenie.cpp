// Applying and cancelling the filters, and the two presets of the main menu that drive the
// filter panel as a user would.
#include "app/main/form1.h"
#include "app/service/form3.h"

std::array<app::OknoFiltra, 3> TForm3::okna() const
{
    std::array<app::OknoFiltra, 3> dannye;
    for (size_t i = 0; i < okna_.size(); ++i) {
        const KontrolyOkna& o = okna_[i];
        app::OknoFiltra& okno = dannye[i];
        okno.pole = o.polja->ItemIndex();
        if (okno.pole < 0 || okno.pole >= app::kPolejFiltra) {
            okno.pole = -1;
            continue;
        }
        okno.kriterij = filtrZnach[i][static_cast<size_t>(okno.pole)];
        // The position and the department are read from what the box shows.
        if (okno.pole == app::pfDolzhnost)
            okno.tekst = o.tekst->Text();
        else if (okno.pole == app::pfOtdel)
            okno.tekst = o.spisok->Text();
    }
    return dannye;
}

void TForm3::Button3Click(TObject*)
{
    // The result is worked out before anything changes: a failed apply leaves the code list, the
    // list and the caption as they were.
    const std::string rezultat = app::primenenieFiltrov(sost, okna());
    TForm1& glavnoe = *sost.okna.Form1;
    glavnoe.setCaption(glavnoe.Caption() + " (Применен фильтр)");
    if (rezultat.empty()) {
        ShowMessage("Фильтр не дал результатов! Будут показаны все записи");
        sost.spisokKodov = "-1";
    } else {
        sost.spisokKodov = rezultat;
    }
    obnovlenieSpiska();
    Close();
    glavnoe.StringGrid1->Repaint();
}

void TForm3::Button9Click(TObject*)
{
    sost.spisokKodov = "-1";
    obnovlenieSpiska();
    for (size_t i = 0; i < okna_.size(); ++i) {
        okna_[i].polja->setItemIndex(-1);
        okna_[i].znachenie->setVisible(false);
        skrytieZnachenij(static_cast<int>(i));
        filtrZnach[i].fill(std::string());
    }
    sost.okna.Form1->setCaption("Перечень сотрудников");
    Close();
}

namespace {

// Box 1 filters on "Работает или нет" with the given choice of the pair.
void predustanovka(TForm1& glavnoe, TForm3& f, int vybor)
{
    glavnoe.N1_3Click(&glavnoe);
    f.ComboBox2->setItemIndex(app::pfUvolen);
    f.ComboBox2Change(f.ComboBox2);
    f.RadioGroup3->setItemIndex(vybor);
    f.Button3->Click();
}

}  // namespace

void TForm1::N1_6Click(TObject*)
{
    predustanovka(*this, *sost.okna.Form3, 0);
}

void TForm1::N1_7Click(TObject*)
{
    predustanovka(*this, *sost.okna.Form3, 1);
}
