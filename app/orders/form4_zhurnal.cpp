// The document journal: showing it and filling its grid.
#include "app/model/indeks_kodov.h"
#include "app/orders/form4.h"
#include "platform/os/dates.h"
#include "platform/os/numbers.h"
#include "tables/select.h"

#include <unordered_map>

void TForm4::pokazZhurnala()
{
    ZhurPanel->setLeft(0);
    ZhurPanel->setTop(0);
    ZhurPanel->setVisible(true);
    DokumPanel->setVisible(false);
    setClientWidth(ZhurPanel->Width());
    setClientHeight(ZhurPanel->Height());
    setCaption("Журнал кадровых приказов");
    // While this is set, Cancel in the editor returns through the main window instead of closing;
    // FormClose clears it.
    sost.rezhimZhurnala = true;
    // A window already shown is refilled directly.
    if (Visible()) {
        zapolnenieZhurKadrDok();
        Show();
    } else {
        Show();  // the show handler loads the tables and fills the grid
    }
}

void TForm4::zapolnenieZhurKadrDok()
{
    // FormShow calls this on every show. The editor pages leave the journal panel hidden, and then
    // this does nothing.
    if (!ZhurPanel->Visible())
        return;
    const app::Tablica& zhurnal = tablicy.tablZhurDok;
    // The grid first gets the raw journal table. Selected columns are then sized and captioned,
    // and type and employee codes are replaced by names.
    tables::pokazBazy(zhurnal.baza(), zhurnal.dannye(), *ZhurGrid);

    struct Stolbec {
        const char* pole;
        int shirina;
        const char* zagolovok;
    };
    for (const Stolbec& s : {Stolbec{"ID_DOK", -1, ""}, Stolbec{"TIP_DOK", 150, "Тип документа"},
                             Stolbec{"KOD", 200, "Сотрудник"}, Stolbec{"NOM_DOK", 50, "Номер"},
                             Stolbec{"DATA_DOK", 80, "Дата"}, Stolbec{"OSNOVAN", 300, "Основание"},
                             Stolbec{"D_NACH", -1, ""}, Stolbec{"D_KONC", -1, ""}}) {
        const int k = app::pole(zhurnal, s.pole);
        // A field missing from the journal (k below 1) is skipped.
        if (k < 1)
            continue;
        ZhurGrid->setColWidths(k, s.shirina);
        // Fields with width −1 get no caption.
        if (s.shirina > 0)
            ZhurGrid->setCells(k, 0, s.zagolovok);
    }

    // Codes are shown by name; an empty, unknown or non-integer code shows an empty cell.
    std::unordered_map<int32_t, std::string> tipy;
    // Walks the type table backwards, so for a code held by several records the first record's
    // name is the one kept. For example, records 3 and 5 with the same code: record 5 writes first
    // and record 3 overwrites it.
    for (int32_t n = sost.tablTipDok.baza().kolZapisej; n >= 1; --n)
        if (auto kod = os::tryParseInteger(app::znachenie(sost.tablTipDok, n, "TIP_DOK")))
            tipy[*kod] = app::znachenie(sost.tablTipDok, n, "NAZ_DOK");
    // Employee names are found through an index over KOD. pervaja gives a record number, and only
    // a result above 0 is shown.
    const app::IndeksKodov sotrudniki(sost.tablOsnova, "KOD");
    const int kTip = app::pole(zhurnal, "TIP_DOK");
    const int kKod = app::pole(zhurnal, "KOD");
    // Journal record r is written into grid row r, which is the row the double click later passes
    // to zapisZhurnala.
    for (int32_t r = 1; r <= zhurnal.baza().kolZapisej; ++r) {
        if (kTip > 0) {
            auto kod = os::tryParseInteger(
                tables::znacheniePolja(zhurnal.baza(), zhurnal.dannye(), r, kTip));
            auto imja = kod ? tipy.find(*kod) : tipy.end();
            ZhurGrid->setCells(kTip, r, imja != tipy.end() ? imja->second : std::string());
        }
        if (kKod > 0) {
            const std::string kod =
                tables::znacheniePolja(zhurnal.baza(), zhurnal.dannye(), r, kKod);
            // Only a code that parses as an integer is looked up.
            const int32_t n = os::tryParseInteger(kod) ? sotrudniki.pervaja(kod) : 0;
            ZhurGrid->setCells(kKod, r,
                               n > 0 ? app::znachenie(sost.tablOsnova, n, "FIO") : std::string());
        }
    }
}

void TForm4::ZhurGridSelectCell(TObject*, int, int ARow, bool&)
{
    // Remembered for the double click.
    tekStrokaZhur = ARow;
}

void TForm4::ZhurGridDblClick(TObject*)
{
    // Only a double click on the selected row opens it: not one on the captions or below the
    // last row, nor one before any row was selected.
    if (tekStrokaZhur < 1 || ZhurGrid->MouseCell().Y != tekStrokaZhur)
        return;
    // Read whole before anything changes: a stored value that cannot be shown leaves the journal
    // as it was.
    const std::optional<app::ZapisZhurnala> zapis =
        app::zapisZhurnala(sost, tablicy, tekStrokaZhur);
    if (!zapis)
        return;
    sbrosRedaktora();
    // sbrosRedaktora may have given a fresh identifier; the entry's own identifier replaces it, so
    // a save goes under this entry's identifier.
    sost.tekIdDok = zapis->idDok;
    pokazZapisi(*zapis);
    ZhurPanel->setVisible(false);
}

void TForm4::pokazZapisi(const app::ZapisZhurnala& z)
{
    const app::Prikaz& p = z.prikaz;
    auto data = [](const std::string& tekst) -> std::optional<os::Date> {
        // An empty stored date gives no date, so the picker keeps the today that sbrosRedaktora
        // set.
        return tekst.empty() ? std::nullopt : std::optional(os::parseShortDate(tekst));
    };
    auto ustanovit = [&](TDateTimePicker* picker, const std::string& tekst) {
        if (const std::optional<os::Date> d = data(tekst))
            picker->setDate(*d);
    };

    DokumEdit1->setText(p.nomer);
    ustanovit(DokumData, p.data);
    // A kind outside the type list cannot be laid out, so its page is not shown.
    if (p.vid >= 0 && p.vid < DokumComboTipOper->Items().Count()) {
        DokumComboTipOper->setItemIndex(p.vid);
        DokumZagolovok->setCaption(DokumComboTipOper->Items()[p.vid]);
        VidDok_odin(p.vid);
    } else {
        // Saving an entry of another class here would replace its type by none.
        DokumButOK->setEnabled(false);
    }
    // A stored entry's type is fixed in both cases.
    DokumComboTipOper->setEnabled(false);
    DokumEdit2->setText(p.osnovanie);
    DokumComboSotr->setItemIndex(app::punktPoNomeru(kodySotrudnikov_, p.kodSotrudnika));
    ustanovit(DokumDataNach, p.dataNach);
    if (!p.dataKonc.empty()) {
        ustanovit(DokumDataKonc, p.dataKonc);
        DokumCheckBoxKonca->setChecked(true);  // its handler shows the picker
    }

    if (!z.estDetal) {
        // sbrosRedaktora does not reset these three lists, so without this a previous order's
        // choice would stay shown.
        for (TComboBox* c : {DokumComboVidOtp, DokumComboRaschOsn, DokumComboRaschDop})
            c->setItemIndex(-1);
        return;
    }
    if (app::vidSPriemom(p.vid)) {
        // Kinds for which vidSPriemom holds reuse the employee-data display, fed with the stored
        // values rather than the employee's current ones.
        pokazDannyhSotrudnika({p.nomOtdela, p.nomDolzhnosti, p.oklad, p.osnovnoeMesto, p.nomDog,
                               p.nomSogl, data(p.dataDog), data(p.dataSogl)});
    } else if (p.vid == app::vdUvolnenie) {
        DokumUvolRadio1->setChecked(p.kompensacija == 1);
        DokumUvolRadio2->setChecked(p.kompensacija == 2);
        DokumEdit5->setText(p.dnKom);
        DokumEdit6->setText(p.dnPos);
    } else if (p.vid == app::vdOtpusk) {
        // Stored as position + 1, so a stored 0 gives −1, which means nothing chosen.
        DokumComboVidOtp->setItemIndex(p.vidOtpuska - 1);
        DokumComboRaschOsn->setItemIndex(p.raschOsn - 1);
        DokumComboRaschDop->setItemIndex(p.raschDop - 1);
        DokumEdit7->setText(p.otpOsn);
        DokumEdit8->setText(p.otpDop);
        ustanovit(DokumData1, p.rabOt);
        ustanovit(DokumData2, p.rabDo);
    } else if (p.vid == app::vdKomandirovka) {
        DokumEdit9->setText(p.kuda);
        DokumEdit10->setText(p.organ);
        DokumEdit11->setText(p.cel);
    }
    DokumEdit4->setText(p.kommentarij);
}
