// The card's show, its close and the handlers of single controls.
#include "app/card/form2.h"

#include "app/model/zagruzka_foto.h"
#include "app/service/form3.h"
#include "wording/slova.h"

using namespace app;

namespace {

const char* const kNovyj = "Карточка нового сотрудника";

// Fills a reference list with the names of every record of the book, in table order, and keeps
// each item's key (NOM). Selects the item of the first record whose NOM equals the stored
// number; returns false when the number is not empty and no record has it.
bool zapolnenieSpravochnika(TComboBox* spisok, std::vector<std::string>& kljuchi,
                            const Tablica& kniga, const std::string& imja,
                            const std::string& hranimoe)
{
    std::vector<std::string> punkty;
    kljuchi.clear();
    for (int32_t n = 1; n <= kniga.kolZapisej(); ++n) {
        punkty.push_back(znachenie(kniga, n, imja));
        kljuchi.push_back(znachenie(kniga, n, "NOM"));
    }
    const int vybor = zapisSpravochnika(kniga, hranimoe) - 1;
    spisok->Items().Assign(punkty);
    spisok->setItemIndex(vybor);
    return hranimoe.empty() || vybor >= 0;
}

}  // namespace

bool TForm2::novyjSotrudnik() const
{
    return Caption() == kNovyj;
}

void TForm2::pokazKarty()
{
    // A card shown for another employee is loaded anew for the current one.
    if (Visible() && kod_ != sost.tekKod)
        Hide();
    Show();
}

void TForm2::FormShow(TObject*)
{
    zagruzhena_ = false;
    kod_ = sost.tekKod;
    const ZapisiSotrudnika z = kod_ ? zapisiSotrudnika(sost, *kod_) : ZapisiSotrudnika{};

    SegodnjaData->setDate(os::today());
    PageControl1->setActivePage(OsnovnList);
    // Typing starts in the first box of the page, not in the change date above the pages.
    Edit22->SetFocus();
    ComboBox6->setVisible(sost.rezhimDolzhnostej == 1);
    StringGrid4->setColWidths(0, StringGrid4->Width() / 3);
    StringGrid4->setColWidths(1, StringGrid4->ClientWidth() - StringGrid4->Width() / 3 - 5);
    StringGrid4->setCells(0, 0, "Параметр");
    StringGrid4->setCells(1, 0, "Значение");

    // The military fields are shown only for an employee on the register.
    const bool voin = znachenie(sost.tablOsnova, z.osnova, "VOIN") == "1";
    std::vector<std::string> oshibki = pokazat(privjazki_, [&](int zapis) {
        MestoZapisi m = mestoZapisi(sost, z, zapis);
        if (zapis == kZapVoen && !voin)
            m.nomer = 0;
        return m;
    });
    // Each box's companion follows its state whether or not setting it raised its handler.
    CheckBox1Click(CheckBox1);
    CheckBox3Click(CheckBox3);

    pokazDolzhnosti(z);
    pokazOtdela(z);
    pokazPoljaVneSpiska(z, oshibki);

    // The family, education and history grids; one that cannot be filled is named among the
    // errors and the show goes on.
    for (void (TForm2::*zapolnenie)() :
         {&TForm2::zapolnenietablitsySemja, &TForm2::zapolnenietablitsyObraz,
          &TForm2::zapolnenietablitsyIstorii}) {
        try {
            (this->*zapolnenie)();
        } catch (const os::Error& e) {
            oshibki.push_back(e.what());
        }
    }

    pokazDopolnitelnyh(z);
    pravkaDopolnitelnyh(StringGrid4->Col(), StringGrid4->Row());
    zagruzhena_ = z.osnova != 0;
    istorijaKarty_ = kod_ ? snimokIstorii(sost, *kod_) : SnimokIstorii{};

    putFoto = znachenie(sost.tablOsnova, z.osnova, "FOTO");
    if (const std::string oshibka = zagruzkaFoto(*Foto2, sost, putFoto); !oshibka.empty())
        oshibki.push_back(oshibka);
    if (!oshibki.empty()) {
        std::string tekst = "Не все данные сотрудника удалось показать:";
        for (const std::string& o : oshibki)
            tekst += "\n" + o;
        dialogs().showError(tekst);
    }
}

void TForm2::pokazPoljaVneSpiska(const ZapisiSotrudnika& z, std::vector<std::string>& oshibki)
{
    RadioGroup1->setItemIndex(znachenie(sost.tablOsnova, z.osnova, "POL") == "f" ? 1 : 0);

    const std::string viza = znachenie(sost.tablPassport, z.passport, "VIZA_DATA");
    const std::optional<os::Date> dataVizy = os::tryParseShortDate(viza);
    if (!viza.empty() && !dataVizy)
        oshibki.push_back("Поле VIZA_DATA: «" + viza + "» не является датой");
    EditData8->setDate(dataVizy.value_or(os::today()));
    CheckBox2->setChecked(!viza.empty());
    CheckBox2Click(CheckBox2);

    LabelUvol->setCaption("LU");
    const std::string dataUvolnenija = znachenie(sost.tablTrud, z.trud, "D_UVOL");
    const std::optional<os::Date> uvolen = os::tryParseShortDate(dataUvolnenija);
    if (!dataUvolnenija.empty() && !uvolen)
        oshibki.push_back("Поле D_UVOL: «" + dataUvolnenija + "» не является датой");
    EditData7->setDate(uvolen.value_or(os::today()));
    Edit10->setText(dataUvolnenija.empty() ? "" : znachenie(sost.tablTrud, z.trud, "PR_UVOL"));
    pokazUvolnenija(!dataUvolnenija.empty());
}

void TForm2::pokazDolzhnosti(const ZapisiSotrudnika& z)
{
    const std::string dolzh = znachenie(sost.tablOsnova, z.osnova, "DOLZH");
    if (ComboBox6->Visible()) {
        const bool est =
            zapolnenieSpravochnika(ComboBox6, kljuchiDolzhnostej_, sost.tablDolzh, "DOLZH", dolzh);
        LabelDolzhnostUdalena->setVisible(!est);
        return;
    }
    LabelDolzhnostUdalena->setVisible(false);
    kljuchiDolzhnostej_.clear();
    ComboBox6->Items().Clear();
    if (dolzh.empty()) {
        Edit2->setText("должность не указана");
        return;
    }
    const int32_t zapis = zapisSpravochnika(sost.tablDolzh, dolzh);
    Edit2->setText(zapis == 0 ? "должность удалена" : znachenie(sost.tablDolzh, zapis, "DOLZH"));
}

void TForm2::pokazOtdela(const ZapisiSotrudnika& z)
{
    const std::string otdel = znachenie(sost.tablOsnova, z.osnova, "OTDEL");
    LabelOtdelUdalen->setVisible(
        !zapolnenieSpravochnika(ComboBox1, kljuchiOtdelov_, sost.tablOtdel, "OTDEL", otdel));
}

void TForm2::pokazUvolnenija(bool uvolen)
{
    for (TControl* c : std::initializer_list<TControl*>{Label28, EditData7, Label31, Edit10})
        c->setVisible(uvolen);
    Button13->setCaption(uvolen ? "Востановить" : "Уволить");
}

void TForm2::pokazDopolnitelnyh(const ZapisiSotrudnika& z)
{
    const int chislo = std::max(sost.chisloDopPolej, 0);
    StringGrid4->setRowCount(chislo + 1);
    // The caption row is fixed again after a show without fields made it an ordinary row.
    StringGrid4->setFixedRows(1);
    for (int n = 1; n <= chislo; ++n) {
        const std::string imja = "DOPOLN" + std::to_string(n);
        std::string podpis = imja;
        const Tablica& k = sost.tablKonstanty;
        for (int32_t r = 1; r <= k.kolZapisej(); ++r)
            if (znachenie(k, r, "PEREMEN") == imja) {
                podpis = znachenie(k, r, "ZNACHEN");
                break;
            }
        StringGrid4->setCells(0, n, podpis);
        StringGrid4->setCells(1, n, znachenie(sost.tablDopoln, z.dopoln, imja));
    }
}

void TForm2::FormClose(TObject*, TCloseAction&)
{
    setCaption("Карточка сотрудника");
    for (TControl* c :
         std::initializer_list<TControl*>{GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6})
        c->setVisible(false);
    PanelObraz->setVisible(true);
    Button6->setLayout(blGlyphBottom);
}

void TForm2::FormKeyPress(TObject*, char& Key)
{
    if (Key == 27) {
        Key = 0;
        Close();
    }
}

void TForm2::Edit1Change(TObject*)
{
    Edit16->setText(wording::inicialyFamilija(Edit1->Text()));
    Edit17->setText(wording::familijaInicialy(Edit1->Text()));
}

void TForm2::Edit1Click(TObject* Sender)
{
    Button6Click(Sender);
}

void TForm2::Button6Click(TObject*)
{
    GroupBox3->setLeft(8);
    GroupBox3->setTop(64);
    GroupBox3->setVisible(!GroupBox3->Visible());
    if (GroupBox3->Visible())
        GroupBox3->BringToFront();
    Button6->setLayout(Button6->Layout() == blGlyphBottom ? blGlyphTop : blGlyphBottom);
}

void TForm2::CheckBox1Click(TObject*)
{
    CheckBox1->Font().setColor(CheckBox1->Checked() ? clRed : clWindowText);
}

void TForm2::CheckBox2Click(TObject*)
{
    EditData8->setVisible(CheckBox2->Checked());
}

void TForm2::CheckBox3Click(TObject*)
{
    GroupBox6->setVisible(CheckBox3->Checked());
}

void TForm2::Edit2Change(TObject*) {}

void TForm2::ComboBox1Change(TObject*)
{
    LabelOtdelUdalen->setVisible(false);
}

void TForm2::ComboBox6Change(TObject*)
{
    LabelDolzhnostUdalena->setVisible(false);
}

void TForm2::Button19Click(TObject*)
{
    GroupBox5->setLeft(0);
    GroupBox5->setTop(35);
    GroupBox5->setVisible(!GroupBox5->Visible());
    if (GroupBox5->Visible())
        GroupBox5->BringToFront();
}

// "...": the position picker of the reference panel, in the card's mode.
void TForm2::Button4Click(TObject*)
{
    sost.okna.servis()->otkrytieSpravochnika(app::RezhimSpravochnika::DolzhnostKarty, 0,
                                             kodKarty());
}
