// The one-employee order editor: the reset for a new order, the type and employee choices, the
// end-date box, "O K" and "Отмена", and the window's show and close handlers, which own the
// order identifier and the journal flag.
#include "app/main/form1.h"
#include "app/model/reestr.h"
#include "app/orders/form4.h"
#include "app/orders/sotrudnik.h"
#include "app/printing/pechat_prikaza.h"
#include "platform/os/dates.h"
#include "platform/os/numbers.h"

namespace {

// Fills the list with one field of every record, in table order, and keeps each record's key.
void zapolnenieSpiska(TComboBox* spisok, std::vector<std::string>& klyuchi,
                      const app::Tablica& tablica, const char* pokaz, const char* kljuch)
{
    std::vector<std::string> punkty;
    klyuchi.clear();
    // Records are numbered from 1. Item i of the list is record i + 1, and klyuchi[i] is its key,
    // so the two vectors stay the same length.
    for (int32_t n = 1; n <= tablica.baza().kolZapisej; ++n) {
        punkty.push_back(app::znachenie(tablica, n, pokaz));
        klyuchi.push_back(app::znachenie(tablica, n, kljuch));
    }
    spisok->Items().Assign(punkty);
    // Nothing is chosen after a refill.
    spisok->setItemIndex(-1);
}

// The key of the chosen item, empty when none is chosen.
std::string kljuchVybora(const TComboBox* spisok, const std::vector<std::string>& klyuchi)
{
    const int i = spisok->ItemIndex();
    // An index beyond the keys also gives an empty key.
    return i >= 0 && i < static_cast<int>(klyuchi.size()) ? klyuchi[static_cast<size_t>(i)]
                                                          : std::string();
}

std::string data(const TDateTimePicker* picker)
{
    return os::formatShortDate(picker->Date());
}

}  // namespace

void TForm4::sbrosRedaktora()
{
    DokumPanel->setLeft(0);
    DokumPanel->setTop(0);
    DokumPanel->setVisible(true);
    ZhurPanel->setVisible(false);

    // Every date picker starts at today, so a journal entry's empty dates and the
    // several-employees defaults stay at today.
    const os::Date segodnja = os::today();
    for (TDateTimePicker* picker : {DokumData, DokumDataNach, DokumDataKonc, DokumData1, DokumData2,
                                    DokumDataDog, DokumDataSogl})
        picker->setDate(segodnja);

    setClientWidth(DokumPanel->Width());
    setClientHeight(DokumPanel->Height());
    // Places the one-employee panel at (2, 125) and keeps its size; otkrytieMnogih puts the
    // several-employees panel at the same spot.
    DokumPanelOdin->SetBounds(2, 125, DokumPanelOdin->Width(), DokumPanelOdin->Height());
    DokumPanelOdin->setVisible(true);
    DokumPanelMnogo->setVisible(false);
    DokumButPech->setVisible(true);

    setCaption("Кадровый приказ");
    DokumZagolovok->setCaption("Выберите тип операции");

    for (TControl* c :
         std::initializer_list<TControl*>{DokumEdit1, DokumEdit2, DokumComboTipOper, DokumButOK})
        c->setEnabled(true);
    for (TEdit* e :
         {DokumEdit1, DokumEdit2, DokumEdit3, DokumEdit4, DokumEdit5, DokumEdit6, DokumEdit7,
          DokumEdit8, DokumEdit9, DokumEdit10, DokumEdit11, DokumEdit12, DokumEdit13})
        e->setText("");

    // Emptied here and refilled by zapolnenieSpiskov, which leaves nothing chosen.
    DokumComboTipOper->Items().Clear();
    DokumCheckBoxKonca->setChecked(false);
    DokumDataKonc->setVisible(false);
    // A new order starts with neither vacation choice: once one was chosen the officer could not
    // go back to neither, and every later dismissal would store it.
    DokumUvolRadio1->setChecked(false);
    DokumUvolRadio2->setChecked(false);

    zapolnenieSpiskov();

    // The same rule as in otkrytieMnogih: a visible window needs its fresh identifier here, and a
    // hidden one gets it from FormShow.
    if (Visible())
        sost.tekIdDok = app::novyjIdDok(tablicy.tablZhurDok);
    Show();
}

void TForm4::zapolnenieSpiskov()
{
    std::vector<std::string> tipy;
    // A type's position in this list is the kind index used throughout: ItemIndex is passed as vid
    // to kodTipa, VidDok_odin, VidDok_mnogo and zagolovkiMnogih.
    for (int32_t n : app::kadrovyeTipy(sost.tablTipDok))
        tipy.push_back(app::znachenie(sost.tablTipDok, n, "NAZ_DOK"));
    DokumComboTipOper->Items().Assign(tipy);
    DokumComboTipOper->setItemIndex(-1);
    zapolnenieSpiska(DokumComboSotr, kodySotrudnikov_, sost.tablOsnova, "FIO", "KOD");
    zapolnenieSpiska(DokumComboOtdel, nomeraOtdelov_, sost.tablOtdel, "OTDEL", "NOM");
    zapolnenieSpiska(DokumComboDolzh, nomeraDolzhnostej_, sost.tablDolzh, "DOLZH", "NOM");
    const std::string tipDok = app::imjaPoReestru(&app::Sostojanie::tablTipDok);
    // With no types, the message tells an unloaded table apart from a loaded one that has no types
    // with TIP_UCH «k».
    if (tipy.empty())
        ShowMessage(sost.tablTipDok.zagruzhena()
                        ? "В таблице типов документов " + tipDok
                              + " нет кадровых приказов (типов с TIP_UCH = «k»): тип приказа "
                                "выбрать нельзя."
                        : "Таблица типов документов " + tipDok
                              + " не загружена: тип приказа выбрать нельзя.");
}

void TForm4::novyjPrikaz(int vidDok, std::optional<int32_t> kodSotrudnika)
{
    sbrosRedaktora();
    // A kind out of range, for example −1, leaves the type unchosen and proposes no number.
    const bool sTipom = vidDok >= 0 && vidDok < DokumComboTipOper->Items().Count();
    if (sTipom) {
        DokumComboTipOper->setItemIndex(vidDok);
        DokumZagolovok->setCaption(DokumComboTipOper->Items()[vidDok]);
        VidDok_odin(vidDok);
    }
    if (kodSotrudnika) {
        DokumComboSotr->setItemIndex(punktSotrudnika(*kodSotrudnika));
        // Fills the employee's data as a user's choice would. With no item found, no key is chosen
        // and the handler does nothing.
        DokumComboSotrChange(this);
    }
    // The number last: a journal that gives none still leaves the kind's page and the employee.
    if (sTipom)
        predlozhitNomer(vidDok);
}

int TForm4::punktSotrudnika(int32_t kod) const
{
    // The item is looked up by the code's decimal text among the KOD values kept by
    // zapolnenieSpiska.
    return app::punktPoNomeru(kodySotrudnikov_, std::to_string(kod));
}

void TForm4::predlozhitNomer(int vid)
{
    const std::string kod = app::kodTipa(sost.tablTipDok, vid);
    // The proposal comes from the journal for the type's code.
    DokumEdit1->setText(std::to_string(app::predlozhenieNomera(tablicy.tablZhurDok, kod)));
}

void TForm4::DokumComboTipOperChange(TObject*)
{
    const int vid = DokumComboTipOper->ItemIndex();
    if (vid < 0)
        return;
    DokumZagolovok->setCaption(DokumComboTipOper->Items()[vid]);
    // Whichever panel is visible decides whether the kind lays out the one-employee panels or the
    // grid.
    if (DokumPanelOdin->Visible())
        VidDok_odin(vid);
    else
        VidDok_mnogo(vid);
    // Each change of kind replaces whatever number is in DokumEdit1 with the journal's proposal.
    predlozhitNomer(vid);
}

void TForm4::VidDok_odin(int vid)
{
    TPanel* pokazat = nullptr;
    // Every kind for which vidSPriemom holds shares DokumPanelPriem. A kind matching none of the
    // four cases leaves the panels as they were.
    if (app::vidSPriemom(vid))
        pokazat = DokumPanelPriem;
    else if (vid == app::vdUvolnenie)
        pokazat = DokumPanelUvol;
    else if (vid == app::vdOtpusk)
        pokazat = DokumPanelOtpusk;
    else if (vid == app::vdKomandirovka)
        pokazat = DokumPanelKomand;
    if (pokazat == nullptr)
        return;
    for (TPanel* p : {DokumPanelPriem, DokumPanelUvol, DokumPanelOtpusk, DokumPanelKomand})
        p->setVisible(p == pokazat);
    pokazat->setLeft(2);
    pokazat->setTop(80);
    if (pokazat == DokumPanelPriem) {
        // DokumComboRezTr, its label and DokumOsnMestRab show only for vdPriem, not for the other
        // vidSPriemom kinds.
        const bool priem = vid == app::vdPriem;
        DokumComboRezTr->setVisible(priem);
        DokumLabelRezTr->setVisible(priem);
        DokumOsnMestRab->setVisible(priem);
    }
}

void TForm4::DokumComboSotrChange(TObject*)
{
    const std::string kod = kljuchVybora(DokumComboSotr, kodySotrudnikov_);
    if (kod.empty())
        return;
    const std::optional<int32_t> chislo = os::tryParseInteger(kod);
    const int32_t r = chislo ? app::nomerstrokipokodu(sost.tablOsnova, *chislo) : 0;
    // The list can outlive its record: a deleted code gives 0, and the form keeps its current
    // values.
    if (r == 0) {
        ShowMessage("Сотрудника с кодом " + kod + " больше нет в основной таблице.");
        return;
    }
    pokazDannyhSotrudnika(app::dannyeSotrudnika(sost, r));
}

void TForm4::pokazDannyhSotrudnika(const app::DannyeSotrudnika& d)
{
    DokumComboOtdel->setItemIndex(app::punktPoNomeru(nomeraOtdelov_, d.otdel));
    DokumComboDolzh->setItemIndex(app::punktPoNomeru(nomeraDolzhnostej_, d.dolzh));
    DokumEdit3->setText(d.oklad);
    DokumOsnMestRab->setChecked(d.osnovnoeMesto);
    DokumEdit12->setText(d.nomDog);
    DokumEdit13->setText(d.nomSogl);
    // A missing date leaves the picker at its current value, which is today after a reset.
    if (d.dataDog)
        DokumDataDog->setDate(*d.dataDog);
    if (d.dataSogl)
        DokumDataSogl->setDate(*d.dataSogl);
}

void TForm4::DokumCheckBoxKoncaClick(TObject*)
{
    // prikazIzOkna reads the end date only while this picker is shown, so an unchecked box stores
    // an empty end date.
    DokumDataKonc->setVisible(DokumCheckBoxKonca->Checked());
}

app::Prikaz TForm4::prikazIzOkna() const
{
    app::Prikaz p;
    p.vid = DokumComboTipOper->ItemIndex();
    p.kodSotrudnika = kljuchVybora(DokumComboSotr, kodySotrudnikov_);
    p.nomer = DokumEdit1->Text();
    p.data = data(DokumData);
    p.osnovanie = DokumEdit2->Text();
    p.dataNach = data(DokumDataNach);
    p.dataKonc = DokumDataKonc->Visible() ? data(DokumDataKonc) : std::string();
    p.kommentarij = DokumEdit4->Text();

    p.nomOtdela = kljuchVybora(DokumComboOtdel, nomeraOtdelov_);
    p.nomDolzhnosti = kljuchVybora(DokumComboDolzh, nomeraDolzhnostej_);
    p.osnovnoeMesto = DokumOsnMestRab->Checked();
    p.oklad = DokumEdit3->Text();
    p.nomDog = DokumEdit12->Text();
    p.dataDog = data(DokumDataDog);
    p.nomSogl = DokumEdit13->Text();
    p.dataSogl = data(DokumDataSogl);

    // 0 when neither option is chosen, the state that sbrosRedaktora leaves.
    p.kompensacija = DokumUvolRadio1->Checked() ? 1 : DokumUvolRadio2->Checked() ? 2 : 0;
    p.dnKom = DokumEdit5->Text();
    p.dnPos = DokumEdit6->Text();

    // Lists are stored as index + 1, so 0 means nothing was chosen; pokazZapisi subtracts 1 to get
    // the index back.
    p.vidOtpuska = DokumComboVidOtp->ItemIndex() + 1;
    p.otpOsn = DokumEdit7->Text();
    p.otpDop = DokumEdit8->Text();
    p.raschOsn = DokumComboRaschOsn->ItemIndex() + 1;
    p.raschDop = DokumComboRaschDop->ItemIndex() + 1;
    p.rabOt = data(DokumData1);
    p.rabDo = data(DokumData2);

    p.kuda = DokumEdit9->Text();
    p.organ = DokumEdit10->Text();
    p.cel = DokumEdit11->Text();
    return p;
}

void TForm4::zapisPrikaza()
{
    const BusyCursor zanjat;
    const std::vector<std::string> nezapisany =
        app::sohranenieDokumenta(sost, tablicy, sost.tekIdDok, prikazIzOkna());
    // A saved order keeps its type, as one opened from the journal does.
    DokumComboTipOper->setEnabled(false);
    if (!nezapisany.empty())
        ShowMessage(app::tekstNezapisannyh(nezapisany));
}

void TForm4::DokumButOKClick(TObject*)
{
    // A refusal or a failed write ends the handler here (the guard shows it): the window stays
    // open with its values.
    if (DokumPanelMnogo->Visible())
        sohranenieMnogih();
    else
        zapisPrikaza();
    Close();
}

void TForm4::DokumButPechClick(TObject*)
{
    const std::string kod = kljuchVybora(DokumComboSotr, kodySotrudnikov_);
    const std::optional<int32_t> chislo = os::tryParseInteger(kod);
    // 0 when no employee is chosen, or when the code is no longer in the main table.
    const int32_t zapis = chislo ? app::nomerstrokipokodu(sost.tablOsnova, *chislo) : 0;
    // A refused or failed save ends the print there: nothing is printed for an order that the
    // journal does not hold.
    app::raspechatatPrikaz(sost,
                           {tablicy.tablZhurDok, tablicy.tablPriem, tablicy.tablKomand,
                            tablicy.tablUvol, tablicy.tablOtpusk},
                           DokumComboTipOper->ItemIndex(), zapis, [this] { zapisPrikaza(); });
}

void TForm4::DokumButOtmenClick(TObject*)
{
    // In journal mode, Cancel hands over to the main window's N6_4Click instead of closing this
    // window.
    if (sost.rezhimZhurnala && sost.okna.Form1 != nullptr)
        sost.okna.Form1->N6_4Click(this);
    else
        Close();
}

void TForm4::FormShow(TObject*)
{
    // Each show reloads the journal tables first, so the new identifier and the journal grid come
    // from current data.
    app::perezagruzkaZhurnala(sost, tablicy);
    // 0 means no order is held. FormClose sets it to 0; a journal entry sets it to that entry's
    // own identifier.
    if (sost.tekIdDok == 0)
        sost.tekIdDok = app::novyjIdDok(tablicy.tablZhurDok);
    // Fills the grid only when the journal panel is visible.
    zapolnenieZhurKadrDok();
}

void TForm4::FormClose(TObject*, TCloseAction&)
{
    // Resets everything the next show depends on: journal mode off, the type list enabled again,
    // and identifier 0 so that FormShow gives a new one.
    DokumPanel->setVisible(false);
    DokumGrid->setVisible(false);
    DokumToolBar->setVisible(false);
    skrytRedaktoryJachejki();
    ZhurPanel->setVisible(false);
    sost.rezhimZhurnala = false;
    DokumComboTipOper->setEnabled(true);
    sost.tekIdDok = 0;
}
