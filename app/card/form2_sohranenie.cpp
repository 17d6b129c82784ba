// The card's save: its handlers and the list of the fields it shows and saves.
#include "app/card/form2.h"
#include "app/main/form1.h"

using namespace app;

// The card's save, cancel and dismissal toggle: thin handlers over the rules in karta.cpp.

void TForm2::Button2Click(TObject*)
{
    // A damaged table is named before anything else: it may be why no employee could be shown.
    proverkaTablicKarty(sost);
    if (!zagruzhena_ || !kod_)
        throw OtkazKarty("Карточка не связана с сотрудником (он не был выбран в перечне или его "
                         "запись не найдена). Карточка не сохранена.");
    const BusyCursor zanjat;
    // Memory follows the files: a write that fails puts every table back as it was before the
    // save, and the card stays open with its values.
    Otkat otkat = otkatKarty(sost);
    sohranenieKarty(sost, dannyeKarty());
    // Every table of the set is loaded (checked above), so none is skipped.
    zapisTablic(tablicyKarty(sost));
    otkat.prinjat();
    // The card's own history record is the one it now stands on, and the dismissal is in it.
    istorijaKarty_ = snimokIstorii(sost, *kod_);
    LabelUvol->setCaption("LU");
    TForm1* glavnoe = sost.okna.Form1;
    // The list shows the saved card; an error in showing it (a photo) is told and the card
    // closes as after any save.
    if (glavnoe != nullptr)
        runGuarded([&] { glavnoe->zapolnenieOsnovnojTablitsy(sost.spisokKodov); });
    if (glavnoe != nullptr)
        glavnoe->setCaption("Перечень сотрудников");
    Close();
    if (glavnoe != nullptr) {
        glavnoe->StringGrid1->setVisible(true);
        glavnoe->StringGrid1->Repaint();
    }
}

void TForm2::Button3Click(TObject*)
{
    if (novyjSotrudnik() && kod_) {
        otmenaNovogoSotrudnika(sost, *kod_);
        if (sost.okna.Form1 != nullptr)
            sost.okna.Form1->zapolnenieOsnovnojTablitsy(sost.spisokKodov);
    }
    Close();
}

void TForm2::Button13Click(TObject*)
{
    const bool uvolit = Button13->Caption() == "Уволить";
    pokazUvolnenija(uvolit);
    CheckBox1->setChecked(uvolit);
    LabelUvol->setCaption(LabelUvol->Caption() == "Измен" ? "LU" : "Измен");
}

// The fields the card shows and saves by one rule, and what the save takes from the card.
//
// The one exception to the list: the fields below are written out beside it (shown by
// pokazDolzhnosti, pokazOtdela and pokazPoljaVneSpiska, taken by dannyeKarty), because a binding
// maps one control to one field of one record by the control's own state, and each of these
// depends on something else: a book's key, a code pair, another control, another record:
// - the position (DOLZH): the list's key in list mode; in picker mode the picker stores it and
//   the save leaves it alone; the department (OTDEL): the list's key; no item chosen (the
//   stored department or, in list mode, position was deleted from its book) saves it empty;
// - the sex (POL): "f" shows "Женский", anything else "Мужской"; saved as "m" or "f";
// - the visa (VIZA_DATA): a date while its box is ticked, empty otherwise;
// - the photo (FOTO): the path the card holds;
// - the dismissal (D_UVOL, PR_UVOL): shown from the current history record, saved only into a
//   new history record together with the job fields;
// - the military fields: shown only while VOIN is "1", emptied by the save when it is not;
// - the additional fields: the grid's column 1.
// The family and education editors likewise show and save a record through their subject's rules
// (semja.h, obrazovanie.h): an editor's controls stand for a grid row, not for a record of the card.

void TForm2::postroeniePrivjazok()
{
    // The full name comes before the short forms: setting it proposes them, then the stored
    // ones are shown.
    privjazki_ = {
        tekst(Edit22, kZapOsnova, "NOM"),
        tekst(Edit1, kZapOsnova, "FIO"),
        tekst(Edit16, kZapOsnova, "SOKR_FIO"),
        tekst(Edit17, kZapOsnova, "FIO_KOGO"),
        tekst(Edit3, kZapOsnova, "OKLAD"),
        tekst(Edit12, kZapOsnova, "INN"),
        tekst(Edit13, kZapOsnova, "STRAH_SVID"),
        flag(CheckBox1, kZapOsnova, "UVOLEN"),
        indeks(RadioGroup3, kZapOsnova, "OBRAZ", -1),
        tekst(Edit25, kZapOsnova, "IN_JAZ"),
        tekst(Edit26, kZapOsnova, "UROVEN"),
        flag(CheckBox3, kZapOsnova, "VOIN"),
        tekst(Edit33, kZapOsnova, "ST_OB_LET"),
        tekst(Edit34, kZapOsnova, "ST_OB_MES"),
        tekst(Edit35, kZapOsnova, "ST_OB_DN"),
        tekst(Edit36, kZapOsnova, "ST_NP_LET"),
        tekst(Edit37, kZapOsnova, "ST_NP_MES"),
        tekst(Edit38, kZapOsnova, "ST_NP_DN"),

        tekst(Edit5, kZapPassport, "PASSPORT"),
        data(EditData1, kZapPassport, "PASS_DATA"),
        tekst(Edit9, kZapPassport, "PASS_KEM"),
        data(EditData2, kZapPassport, "DATA_ROZHD"),
        tekst(Edit4, kZapPassport, "MESTO_ROZH"),
        tekst(Edit8, kZapPassport, "GRAZHD"),
        tekst(Edit6, kZapPassport, "ADRESS"),
        tekst(Edit7, kZapPassport, "TELEFON"),

        tekst(Edit27, kZapVoen, "KATEGOR"),
        tekst(ComboBox4, kZapVoen, "ZVANIE"),
        tekst(ComboBox5, kZapVoen, "SOSTAV"),
        tekst(Edit30, kZapVoen, "VUS"),
        tekst(Edit31, kZapVoen, "GODN"),
        tekst(Edit32, kZapVoen, "VOENKOM"),

        data(EditData3, kZapTrud, "D_POST"),
        indeks(ComboBox2, kZapTrud, "VID_RAB", 0),
        tekst(Edit18, kZapTrud, "NOM_DOG"),
        data(EditData4, kZapTrud, "D_DOG"),
        tekst(Edit19, kZapTrud, "NOM_PRIL"),
        data(EditData5, kZapTrud, "D_PRIL"),
    };
}

namespace {

// The key of the list's chosen item; empty when none is chosen.
std::string kljuchVybora(const TComboBox* spisok, const std::vector<std::string>& kljuchi)
{
    const int i = spisok->ItemIndex();
    return i >= 0 && i < int(kljuchi.size()) ? kljuchi[size_t(i)] : std::string();
}

}  // namespace

DannyeKarty TForm2::dannyeKarty() const
{
    DannyeKarty d;
    d.kod = kod_.value_or(0);
    d.novyj = novyjSotrudnik();
    d.polja = znachenija(privjazki_);
    d.otdel = kljuchVybora(ComboBox1, kljuchiOtdelov_);
    if (ComboBox6->Visible())
        d.dolzh = kljuchVybora(ComboBox6, kljuchiDolzhnostej_);
    d.zhenskij = RadioGroup1->ItemIndex() != 0;
    if (CheckBox2->Checked())
        d.viza = EditData8->Date();
    d.foto = putFoto;
    d.uvolen = pokazanUvolennym();
    d.dataUvolnenija = EditData7->Date();
    d.prichina = Edit10->Text();
    d.uvolnenieIzmeneno = LabelUvol->Caption() == "Измен";
    d.dataIzmenenija = SegodnjaData->Date();
    for (int n = 1; n <= sost.chisloDopPolej; ++n)
        d.dopoln.push_back(StringGrid4->Cells(1, n));
    d.istorija = istorijaKarty_;
    return d;
}
