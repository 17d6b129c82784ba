// The document journal: showing it and filling its grid.
#include "app/main/code_index.h"
#include "app/orders/form4.h"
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
    sost.rezhimZhurnala = true;
    if (Visible()) {
        zapolnenieZhurKadrDok();
        Show();
    } else {
        Show();  // the show handler loads the tables and fills the grid
    }
}

void TForm4::zapolnenieZhurKadrDok()
{
    if (!ZhurPanel->Visible())
        return;
    const app::Tablica& zhurnal = tablicy.tablZhurDok;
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
        if (k < 1)
            continue;
        ZhurGrid->setColWidths(k, s.shirina);
        if (s.shirina > 0)
            ZhurGrid->setCells(k, 0, s.zagolovok);
    }

    // Codes are shown by name; an empty, unknown or non-integer code shows an empty cell.
    std::unordered_map<int32_t, std::string> tipy;
    for (int32_t n = sost.tablTipDok.baza().kolZapisej; n >= 1; --n)
        if (auto kod = os::tryParseInteger(app::znachenie(sost.tablTipDok, n, "TIP_DOK")))
            tipy[*kod] = app::znachenie(sost.tablTipDok, n, "NAZ_DOK");
    const app::IndeksKodov sotrudniki(sost.tablOsnova, "KOD");
    const int kTip = app::pole(zhurnal, "TIP_DOK");
    const int kKod = app::pole(zhurnal, "KOD");
    for (int32_t r = 1; r <= zhurnal.baza().kolZapisej; ++r) {
        if (kTip > 0) {
            auto kod = os::tryParseInteger(tables::znacheniePolja(zhurnal.baza(), zhurnal.dannye(), r, kTip));
            auto imja = kod ? tipy.find(*kod) : tipy.end();
            ZhurGrid->setCells(kTip, r, imja != tipy.end() ? imja->second : std::string());
        }
        if (kKod > 0) {
            const std::string kod = tables::znacheniePolja(zhurnal.baza(), zhurnal.dannye(), r, kKod);
            const int32_t n = os::tryParseInteger(kod) ? sotrudniki.pervaja(kod) : 0;
            ZhurGrid->setCells(kKod, r, n > 0 ? app::znachenie(sost.tablOsnova, n, "FIO") : std::string());
        }
    }
}
