// The settings panel and its tabs.
#include "app/main/form1.h"
#include "app/model/otkat.h"
#include "app/service/form3.h"
#include "app/service/nastrojki.h"
#include "app/service/vybor_stolbcov.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "platform/vcl/layout.h"

#include <optional>

// The settings panel: its page control with the general tab and the folders of the "Печать" tab,
// the main menu's opener that fills every tab, the interface switch, the "..." choosers and
// "Отмена". The grids of the three other tabs and the OK follow.

namespace {

constexpr int kShirinaNastroek = 513;
constexpr int kVysotaNastroek = 370;

}  // namespace

void TForm3::postroenieNastroek()
{
    PanelNastr = place<TPanel>(this, {0, 0, kShirinaNastroek, kVysotaNastroek});
    paneli_.push_back(PanelNastr);

    PageControl1 = place<TPageControl>(PanelNastr, {0, 0, kShirinaNastroek, 330});
    ObschList = addPage(PageControl1, "Общие");
    KonstList = addPage(PageControl1, "Константы");
    PechatList = addPage(PageControl1, "Печать");
    InterfaceList = addPage(PageControl1, "Интерфейс");
    postroenieObschego();
    postroenieKonstant();
    postroeniePechati();
    postroenieInterfejsa();

    Button4 = place<TButton>(PanelNastr, "О К", {160, 337, 90, 26});
    Button4->OnClick = handler(this, &TForm3::Button4Click);
    Button5 = place<TButton>(PanelNastr, "Отмена", {264, 337, 90, 26});
    Button5->OnClick = handler(this, &TForm3::Button5Click);
}

void TForm3::postroenieObschego()
{
    Label5 = placeLabel(ObschList,
                        "Расположение основного файла базы (в этой же папке расположены и др. "
                        "файлы)",
                        {8, 10});
    Edit3 = place<TEdit>(ObschList, {8, 28, 455, 22});
    Button6 = place<TButton>(ObschList, "...", {468, 28, 25, 22});
    Button6->OnClick = handler(this, &TForm3::Button6Click);

    RadioGroup10 = place<TRadioGroup>(ObschList, "Выберите инерфейс программы", {8, 60, 485, 60});
    RadioGroup10->Items().Assign({"Интерфейс кадровика", "Интерфейс расчетчика зарплаты"});
    RadioGroup10->setVisible(false);
    RadioGroup10->OnClick = handler(this, &TForm3::RadioGroup10Click);

    RadioGroup2 =
        place<TRadioGroup>(ObschList, "Панель предварительного просмотра", {8, 62, 485, 48});
    RadioGroup2->setColumns(2);
    RadioGroup2->Items().Assign({"не показывать", "показать"});
    RadioGroup2->setItemIndex(0);
    RadioGroup9 = place<TRadioGroup>(ObschList, "Открывать перечень должностей", {8, 120, 485, 48});
    RadioGroup9->setColumns(2);
    RadioGroup9->Items().Assign({"в отдельной форме", "в выпадающем списке"});

    Label8 = placeLabel(ObschList, "Выберите количество дополнительных параметров", {8, 186});
    SpinEdit1 = place<TSpinEdit>(ObschList, {320, 182, 60, 22});
    SpinEdit1->setMinValue(app::kMinDopPolej);
    SpinEdit1->setMaxValue(app::kMaxDopPolej);
    SpinEdit1->setValue(app::kMinDopPolej);
}

void TForm3::RadioGroup10Click(TObject*)
{
    const bool kadrovik = RadioGroup10->ItemIndex() == 0;
    for (TControl* c : std::initializer_list<TControl*>{RadioGroup2, RadioGroup9, Label8, SpinEdit1,
                                                        InterfaceList})
        c->setVisible(kadrovik);
}

void TForm3::RadioGroup1Click(TObject*)
{
    sost.sohranjatDokumenty = RadioGroup1->ItemIndex() == 0;
}

void TForm3::otkrytieNastroek()
{
    razmeshcheniePaneli(PanelNastr);
    // What the grids type goes into the shared tables at once; "Отмена", the close box or
    // another panel puts them back as they are now.
    otkatNastroek_ = app::Otkat();
    for (app::Tablica* t : {&sost.tablStolb, &sost.tablKonstanty, &sost.tablPechat})
        otkatNastroek_.zapomnit(*t);
    otkatNastroek_.zapomnit(sost.stolbcy);
    const app::Konfiguracija& konf = sost.konfig;
    Edit3->setText(konf.konfigPut);
    RadioGroup9->setItemIndex(sost.rezhimDolzhnostej == 1 ? 1 : 0);
    RadioGroup10->setItemIndex(app::indeksInterfejsa(konf.konfigInterfejs));
    SpinEdit1->setText(std::to_string(sost.chisloDopPolej));
    Edit4->setText(konf.konfigDok);
    Edit5->setText(konf.konfigVyvod);
    zapolnenieKonstant();
    zapolneniePechati(true);
    if (sost.okna.Form1->Panel1->Visible())
        RadioGroup2->setItemIndex(1);
    const bool kadrovik = konf.konfigInterfejs == 0;
    InterfaceList->setTabVisible(kadrovik);
    if (kadrovik)
        zapolnenieStolbcovNastroek();
    Button7->setVisible(false);
    PageControl1->setActivePage(ObschList);
    pokazOkna("Параметры программы");
}

void TForm3::Button6Click(TObject*)
{
    OpenDialog1.setInitialDir(os::folderOf(Edit3->Text()));
    OpenDialog1.setFileName("");
    if (OpenDialog1.Execute())
        Edit3->setText(OpenDialog1.FileName());
}

void TForm3::vyborPapki(TEdit* edit)
{
    OpenDialog1.setInitialDir(os::folderOf(edit->Text()));
    OpenDialog1.setFileName("");
    if (OpenDialog1.Execute())
        edit->setText(os::folderOf(OpenDialog1.FileName()));
}

void TForm3::Button12Click(TObject*)
{
    vyborPapki(Edit4);
}

void TForm3::Button8Click(TObject*)
{
    vyborPapki(Edit5);
}

void TForm3::Button5Click(TObject*)
{
    Close();
}

void TForm3::otmenaNastroek()
{
    if (!otkatNastroek_.derzhit())
        return;
    otkatNastroek_.vernut();
    // The settings grids show the tables as they were again, should the panel be shown.
    zapolnenieKonstant();
    zapolneniePechati(true);
    zapolnenieStolbcovNastroek();
}

void TForm1::N2_1Click(TObject*)
{
    sost.okna.servis()->otkrytieNastroek();
}

// The settings tabs "Константы" and "Печать": the constants grid with the employee list laid over
// a person constant's value, and the template grid with its path button, its numbered add and
// guarded delete, the folders above it and the keep-documents choice below it. Every edit goes
// into the shared table at once; the OK writes the files.

namespace {

// Column k of the settings grids shows field k.
constexpr int kKolonkaNaimen = 3;
constexpr int kKolonkaZnachen = 4;
constexpr int kKolonkaShablon = 2;
constexpr int kKolonkaFail = 3;

// Lays the control over the cell as a drop-down over a grid cell stands: one pixel in from the
// cell's left and top edges, one pixel wider and higher than the cell.
void nadJachejkoj(TControl& c, const TStringGrid& setka, int kolonka, int stroka)
{
    const TRect r = setka.CellRect(kolonka, stroka);
    c.SetBounds(setka.Left() + r.Left + 1, setka.Top() + r.Top + 1, r.Width() + 1, r.Height() + 1);
}

}  // namespace

void TForm3::postroenieKonstant()
{
    StringGrid3 = place<TStringGrid>(KonstList, {4, 4, 497, 292});
    StringGrid3->setDefaultRowHeight(20);
    StringGrid3->OnSelectCell = handler(this, &TForm3::StringGrid3SelectCell);
    StringGrid3->OnSetEditText = handler(this, &TForm3::StringGrid3SetEditText);
    StringGrid3->OnClick = handler(this, &TForm3::StringGrid3Click);
    StringGrid3->OnKeyPress = handler(this, &TForm3::StringGrid3KeyPress);
    ComboBox9 = place<TComboBox>(KonstList, {0, 0, 260, 20});
    ComboBox9->setStyle(csDropDownList);
    ComboBox9->setVisible(false);
    ComboBox9->OnChange = handler(this, &TForm3::ComboBox9Change);
}

void TForm3::zapolnenieKonstant()
{
    // The list belongs to the row it was opened for; a refill ends that.
    ComboBox9->setVisible(false);
    strokaSpiskaLic_ = 0;
    const app::Tablica& konstanty = sost.tablKonstanty;
    app::zapolnenieSetkiNastroek(*StringGrid3, konstanty, {0, 1, 2},
                                 {{kKolonkaNaimen, 200, "Наименование константы"},
                                  {kKolonkaZnachen, 260, "Значение константы"}},
                                 kKolonkaNaimen);
    StringGrid3->setOptions(StringGrid3->Options() & ~goEditing);
    for (int32_t N = 1; N <= konstanty.kolZapisej(); ++N)
        if (app::licoKonstanta(app::znachenie(konstanty, N, "PEREMEN")))
            StringGrid3->setCells(kKolonkaZnachen, N, app::pokazZnachenijaKonstanty(sost, N));
}

void TForm3::StringGrid3SelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
{
    CanSelect = true;
    strokaKonst = ARow;
    const app::Tablica& konstanty = sost.tablKonstanty;
    const bool znachenie = ACol == kKolonkaZnachen && ARow >= 1 && ARow <= konstanty.kolZapisej();
    const bool lico = znachenie && app::licoKonstanta(app::znachenie(konstanty, ARow, "PEREMEN"));
    // A plain constant's value is typed; a person constant's is chosen from the list, so that
    // ZNACHEN always holds a code.
    StringGrid3->setOptions(znachenie && !lico ? StringGrid3->Options() | goEditing
                                               : StringGrid3->Options() & ~goEditing);
    if (!lico) {
        ComboBox9->setVisible(false);
        strokaSpiskaLic_ = 0;
        return;
    }
    // Each item keeps its employee's code, so that a choice made after the main table was
    // reloaded still names that employee.
    const app::Tablica& osnova = sost.tablOsnova;
    const std::optional<int32_t> vybrannyj =
        os::tryParseInteger(app::znachenie(konstanty, ARow, "ZNACHEN"));
    std::vector<std::string> imena;
    kodyLic_.clear();
    int tekushchij = -1;
    for (int32_t N = 1; N <= osnova.kolZapisej(); ++N) {
        const std::optional<int32_t> kod = os::tryParseInteger(app::znachenie(osnova, N, "KOD"));
        if (!kod)
            continue;
        if (kod == vybrannyj && tekushchij < 0)
            tekushchij = static_cast<int>(imena.size());
        imena.push_back(app::znachenie(osnova, N, "FIO"));
        kodyLic_.push_back(*kod);
    }
    ComboBox9->Items().Assign(imena);
    ComboBox9->setItemIndex(tekushchij);
    nadJachejkoj(*ComboBox9, *StringGrid3, kKolonkaZnachen, ARow);
    strokaSpiskaLic_ = ARow;
    ComboBox9->setVisible(true);
}

// The employee list over a person constant takes the focus from a click on the cell or a key
// typed there, not from an arrow key's move: the arrow keys go on through the rows, where a
// focused list would take the next arrow as another employee for the constant.
void TForm3::StringGrid3Click(TObject*)
{
    if (spisokLicTekushchejStroki())
        ComboBox9->SetFocus();
}

void TForm3::StringGrid3KeyPress(TObject*, char& Key)
{
    if (spisokLicTekushchejStroki()) {
        ComboBox9->SetFocus();
        Key = 0;
    }
}

bool TForm3::spisokLicTekushchejStroki() const
{
    return ComboBox9->Visible() && strokaSpiskaLic_ >= 1 && strokaSpiskaLic_ == StringGrid3->Row()
           && StringGrid3->Col() == kKolonkaZnachen;
}

void TForm3::StringGrid3SetEditText(TObject*, int ACol, int ARow, const std::string& Value)
{
    if (ACol != kKolonkaZnachen
        || app::licoKonstanta(app::znachenie(sost.tablKonstanty, ARow, "PEREMEN")))
        return;
    app::pravkaJachejki(sost.tablKonstanty, ACol, ARow, Value);
}

void TForm3::ComboBox9Change(TObject*)
{
    app::Tablica& konstanty = sost.tablKonstanty;
    const int stroka = strokaSpiskaLic_;
    const int i = ComboBox9->ItemIndex();
    if (stroka < 1 || stroka > konstanty.kolZapisej() || i < 0
        || i >= static_cast<int>(kodyLic_.size())
        || !app::licoKonstanta(app::znachenie(konstanty, stroka, "PEREMEN")))
        return;
    const int32_t kod = kodyLic_[static_cast<size_t>(i)];
    const int32_t N = app::nomerstrokipokodu(sost.tablOsnova, kod);
    if (N == 0) {
        ShowMessage("Сотрудника с кодом " + std::to_string(kod)
                    + " больше нет в перечне. Выберите сотрудника заново.");
        return;
    }
    StringGrid3->setCells(kKolonkaZnachen, stroka, app::znachenie(sost.tablOsnova, N, "FIO"));
    konstanty.izmeneniePolja(stroka, "ZNACHEN", std::to_string(kod));
}

void TForm3::postroeniePechati()
{
    Edit4 = placeLabeled<TEdit>(PechatList, "Каталог с шаблонами приказов:", {8, 8},
                                {8, 24, 455, 22}, &Label6);
    Button12 = place<TButton>(PechatList, "...", {468, 24, 25, 22});
    Button12->OnClick = handler(this, &TForm3::Button12Click);
    Edit5 = placeLabeled<TEdit>(PechatList, "Сохранять документы в каталоге:", {8, 54},
                                {8, 70, 455, 22}, &Label7);
    Button8 = place<TButton>(PechatList, "...", {468, 70, 25, 22});
    Button8->OnClick = handler(this, &TForm3::Button8Click);

    SpeedButton5 = place<TSpeedButton>(PechatList, "+", {8, 100, 26, 26});
    SpeedButton5->setHint("Добавить шаблон");
    SpeedButton5->OnClick = handler(this, &TForm3::SpeedButton5Click);
    SpeedButton6 = place<TSpeedButton>(PechatList, "-", {36, 100, 26, 26});
    SpeedButton6->setHint("Удалить шаблон");
    SpeedButton6->OnClick = handler(this, &TForm3::SpeedButton6Click);

    StringGrid4 = place<TStringGrid>(PechatList, {4, 130, 497, 108});
    StringGrid4->setDefaultRowHeight(20);
    StringGrid4->OnSelectCell = handler(this, &TForm3::StringGrid4SelectCell);
    StringGrid4->OnSetEditText = handler(this, &TForm3::StringGrid4SetEditText);
    StringGrid4->OnClick = handler(this, &TForm3::StringGrid4Click);
    Button7 = place<TButton>(PechatList, "...", {0, 0, 22, 17});
    Button7->setVisible(false);
    Button7->OnClick = handler(this, &TForm3::Button7Click);

    RadioGroup1 =
        place<TRadioGroup>(PechatList, "Сохранять распечатанные документы?", {8, 242, 300, 52});
    RadioGroup1->setColumns(2);
    RadioGroup1->Items().Assign({"ДА", "НЕТ"});
    RadioGroup1->OnClick = handler(this, &TForm3::RadioGroup1Click);
    RadioGroup1->setItemIndex(sost.sohranjatDokumenty ? 0 : 1);
}

void TForm3::zapolneniePechati(bool skrytPrim)
{
    Button7->setVisible(false);
    strokaKnopkiPuti_ = 0;
    std::vector<int> skrytye{0, 1};
    if (skrytPrim)
        skrytye.push_back(4);
    app::zapolnenieSetkiNastroek(*StringGrid4, sost.tablPechat, skrytye,
                                 {{kKolonkaShablon, 150, "Наименование шаблона"},
                                  {kKolonkaFail, 310, "Расположение шаблона печати"}},
                                 kKolonkaShablon);
}

void TForm3::StringGrid4SelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
{
    CanSelect = true;
    strokaPechat = ARow;
    // The button belongs to the path cell it stands in; any other cell takes it away.
    if (ACol != kKolonkaFail || ARow < 1 || ARow > sost.tablPechat.kolZapisej()) {
        Button7->setVisible(false);
        strokaKnopkiPuti_ = 0;
        return;
    }
    const TRect r = StringGrid4->CellRect(ACol, ARow);
    Button7->SetBounds(StringGrid4->Left() + r.Right - Button7->Width() + 2,
                       StringGrid4->Top() + r.Top + 2, Button7->Width(), Button7->Height());
    strokaKnopkiPuti_ = ARow;
    Button7->setVisible(true);
}

// The path button takes the focus from a click on the path cell, not from an arrow key's move:
// the arrow keys go on through the grid, and a path cell reached by them is typed into.
void TForm3::StringGrid4Click(TObject*)
{
    if (Button7->Visible() && strokaKnopkiPuti_ >= 1 && strokaKnopkiPuti_ == StringGrid4->Row()
        && StringGrid4->Col() == kKolonkaFail)
        Button7->SetFocus();
}

void TForm3::StringGrid4SetEditText(TObject*, int ACol, int ARow, const std::string& Value)
{
    app::pravkaJachejki(sost.tablPechat, ACol, ARow, Value);
}

void TForm3::Button7Click(TObject*)
{
    const int stroka = strokaKnopkiPuti_;
    if (stroka < 1 || stroka > sost.tablPechat.kolZapisej())
        return;
    OpenDialog1.setInitialDir(os::folderOf(StringGrid4->Cells(kKolonkaFail, stroka)));
    OpenDialog1.setFileName("");
    if (!OpenDialog1.Execute())
        return;
    StringGrid4->setCells(kKolonkaFail, stroka, OpenDialog1.FileName());
    sost.tablPechat.izmeneniePolja(stroka, "FAIL", OpenDialog1.FileName());
}

void TForm3::SpeedButton5Click(TObject*)
{
    const int32_t N = app::dobavlenieNumerovannojZapisi(sost.tablPechat);
    zapolneniePechati(false);
    StringGrid4->setRow(N);
    strokaPechat = N;
}

void TForm3::SpeedButton6Click(TObject*)
{
    if (app::udalenieVybrannojZapisi(sost.tablPechat, strokaPechat))
        zapolneniePechati(false);
}

// The settings tab "Интерфейс": the list-column table Stolb in a grid, its cells typed into the
// table at once, columns added (numbered on) and deleted after a question. The column list the
// main list is built from follows every change.

namespace {

// The three narrow fields' columns are as wide as their captions: at 7 pixels a character of
// the field they would be too narrow to read (the table number's one character: 7 pixels).
constexpr int kShirinaKolonkiShiriny = 60;
// The grid's column of the width (SHIRINA, the table's third field).
constexpr int kKolonkaShiriny = 3;
constexpr int kShirinaKolonkiPolja = 90;
constexpr int kShirinaKolonkiBazy = 80;

// The width a new list column starts with: the start-up needs a number there.
constexpr const char* kShirinaNovojKolonki = "30";

// The column list taken afresh from Stolb. A width being typed may not be a number yet; the list
// keeps its columns then, and the OK names the record until the width is one.
void sledovanieStolbcov(app::Sostojanie& s)
{
    try {
        app::obnovlenieStolbcov(s);
    } catch (const os::ConversionError&) {
    }
}

}  // namespace

void TForm3::postroenieInterfejsa()
{
    SpeedButton3 = place<TSpeedButton>(InterfaceList, "+", {4, 4, 26, 26});
    SpeedButton3->setHint("Добавить колонку");
    SpeedButton3->OnClick = handler(this, &TForm3::SpeedButton3Click);
    SpeedButton4 = place<TSpeedButton>(InterfaceList, "-", {32, 4, 26, 26});
    SpeedButton4->setHint("Удалить колонку");
    SpeedButton4->OnClick = handler(this, &TForm3::SpeedButton4Click);
    StringGrid2 = place<TStringGrid>(InterfaceList, {4, 34, 497, 262});
    StringGrid2->setDefaultRowHeight(20);
    StringGrid2->OnSelectCell = handler(this, &TForm3::StringGrid2SelectCell);
    StringGrid2->OnSetEditText = handler(this, &TForm3::StringGrid2SetEditText);
}

void TForm3::zapolnenieStolbcovNastroek()
{
    app::zapolnenieSetkiNastroek(*StringGrid2, sost.tablStolb, {1, 6},
                                 {{2, 200, "Наименование колонки"},
                                  {kKolonkaShiriny, kShirinaKolonkiShiriny, "Ширина"},
                                  {4, kShirinaKolonkiPolja, "Поле в базе"},
                                  {5, kShirinaKolonkiBazy, "Номер базы"}},
                                 2);
}

void TForm3::StringGrid2SelectCell(TObject*, int, int ARow, bool& CanSelect)
{
    CanSelect = true;
    strokaStolb = ARow;
}

void TForm3::StringGrid2SetEditText(TObject*, int ACol, int ARow, const std::string& Value)
{
    if (app::pravkaJachejki(sost.tablStolb, ACol, ARow, Value))
        sledovanieStolbcov(sost);
}

void TForm3::SpeedButton3Click(TObject*)
{
    if (!dialogs().askYesNo("Вы действительно хотите добавить новую колонку? Для этого надо знать "
                            "структуру базы!"))
        return;
    const int32_t N = app::dobavlenieNumerovannojZapisi(sost.tablStolb);
    sost.tablStolb.izmeneniePolja(N, "SHIRINA", kShirinaNovojKolonki);
    sledovanieStolbcov(sost);
    zapolnenieStolbcovNastroek();
    StringGrid2->setRow(N);
    strokaStolb = N;
}

void TForm3::SpeedButton4Click(TObject*)
{
    // Only a row that shows a record is deleted, and only then asked about.
    if (strokaStolb < 1 || strokaStolb > sost.tablStolb.kolZapisej())
        return;
    if (!dialogs().askYesNo("Вы действительно хотите удалить колонку основной таблицы?"))
        return;
    app::udalenieVybrannojZapisi(sost.tablStolb, strokaStolb);
    sledovanieStolbcov(sost);
    zapolnenieStolbcovNastroek();
}

// The settings' "О К": what can refuse it is checked before anything is written or applied; then
// the configuration in force, the data folder's tables when the main table's path changed, and
// the additional fields change in memory, and config.ini and the settings tables are written as
// one set. A write that fails puts memory back as it was before the OK and leaves the window open
// with its values; after a write, the preview panel and the list follow.

void TForm3::proverkaVvodaNastroek() const
{
    // The grids hold what was typed; the tables hold it as their fields store it (cut, "?" for
    // a character Windows-1251 lacks), so the typed text is checked.
    const app::Tablica& konstanty = sost.tablKonstanty;
    for (int32_t N = 1; N <= konstanty.kolZapisej() && N < StringGrid3->RowCount(); ++N)
        if (!app::licoKonstanta(app::znachenie(konstanty, N, "PEREMEN")))
            app::proverkaZnachenijaKonstanty(konstanty, N, StringGrid3->Cells(kKolonkaZnachen, N));
    // The list columns' grid is filled at the opening for the personnel officer's interface.
    if (sost.konfig.konfigInterfejs != 0)
        return;
    for (int32_t N = 1; N <= sost.tablStolb.kolZapisej() && N < StringGrid2->RowCount(); ++N)
        app::proverkaShiriny(N, StringGrid2->Cells(kKolonkaShiriny, N));
}

void TForm3::Button4Click(TObject*)
{
    app::Sostojanie& s = sost;
    TForm1& glavnoe = *s.okna.Form1;
    // The OK may read another data folder's tables and writes config.ini and the settings tables.
    const BusyCursor zanjat;

    app::Konfiguracija konf = s.konfig;
    konf.konfigPut = Edit3->Text();
    konf.konfigDok = Edit4->Text();
    konf.konfigVyvod = Edit5->Text();
    konf.konfigInterfejs = RadioGroup10->ItemIndex() == 0 ? 0 : 1;
    app::proverkaPutiNastroek(Label5->Caption(), konf.konfigPut);
    app::proverkaPutiNastroek(Label6->Caption(), konf.konfigDok);
    app::proverkaPutiNastroek(Label7->Caption(), konf.konfigVyvod);
    proverkaVvodaNastroek();
    const int staroe = s.chisloDopPolej;
    const int novoe = app::chisloDopPolejIzTeksta(SpinEdit1->Text(), staroe);
    // A width typed on the "Интерфейс" tab that is no number would stop the next start.
    if (s.tablStolb.zagruzhena())
        app::stolbcyIzTablicy(s.tablStolb);
    // The tables of another data folder are read whole before anything changes; a path that
    // names no readable table leaves everything as it was.
    std::optional<app::Sostojanie> novyeDannye;
    if (konf.konfigPut != s.konfig.konfigPut
        || (!konf.konfigPut.empty() && !s.tablOsnova.zagruzhena()))
        novyeDannye = app::prochtenieDannyh(s, konf.konfigPut);
    const bool udalit =
        novoe >= staroe
        || dialogs().askYesNo(
            "Вы уверены, что хотите удалить дополнительные поля??? Возможна потеря данных!!!");

    const bool panel = RadioGroup2->ItemIndex() == 1;
    const int rezhim = RadioGroup9->ItemIndex() == 1 ? 1 : 0;
    const bool konfiguracijaByla = os::fileExists(s.fajlProgrammy("config.ini"));

    // Everything the OK changes in memory, put back unless the files are written.
    app::Otkat otkat;
    otkat.zapomnit(s.konfig);
    otkat.zapomnit(s.rezhimDolzhnostej);
    otkat.zapomnit(s.chisloDopPolej);
    otkat.zapomnit(s.stolbcy);
    for (app::Tablica* t : {&s.tablStolb, &s.tablKonstanty, &s.tablPechat, &s.tablDopoln})
        otkat.zapomnit(*t);
    s.konfig.konfigDok = konf.konfigDok;
    s.konfig.konfigVyvod = konf.konfigVyvod;
    s.konfig.konfigInterfejs = konf.konfigInterfejs;
    s.rezhimDolzhnostej = rezhim;
    if (novyeDannye) {
        app::zapomnitDannye(otkat, s);
        app::vstavkaDannyh(s, std::move(*novyeDannye));
    }
    if (udalit && novoe != staroe)
        app::izmenenieDopPolej(s, novoe);
    const std::vector<std::string> nezapisany =
        app::zapisNastroek(s, novoe != staroe, {konf, panel, rezhim});
    otkat.prinjat();
    // What the settings' grids typed stands now: closing the window keeps it.
    otkatNastroek_.prinjat();
    if (!konfiguracijaByla)
        ShowMessage("Не найден файл Config.ini, сейчас он будет создан");
    Close();

    // The files hold the settings; what follows only shows them, and an error in it (a photo
    // that cannot be read) is told without undoing the save.
    if (novyeDannye) {
        // The list shows the new folder's employees, all of them.
        app::sbrosTekushchego(s);
        s.spisokKodov = "-1";
    }
    runGuarded([&] {
        glavnoe.ustanovkaInterfejsa(konf.konfigInterfejs);
        if (novyeDannye)
            glavnoe.setCaption("Перечень сотрудников");
        glavnoe.pokazPaneliProsmotra(panel);
        glavnoe.perezapolnenieSpiska(s.spisokKodov);
        // The first row's employee becomes the current one, from the tables as they now are.
        TStringGrid& spisok = *glavnoe.StringGrid1;
        if (spisok.Visible() && spisok.RowCount() > 1 && spisok.Row() != 1)
            spisok.setRow(1);
        // A card of the previous data folder's employee must not save into the new folder's
        // tables.
        if (novyeDannye)
            glavnoe.obnovlenieKarty();
    });
    if (!nezapisany.empty())
        ShowMessage(app::tekstNezapisannyh(nezapisany));
}
