// The settings panel: its page control with the general tab and the folders of the "Печать" tab,
// the main menu's opener that fills every tab, the interface switch, the "..." choosers and
// "Отмена". The grids of the three other tabs are in form3_nastr_tablicy.cpp and
// form3_nastr_stolb.cpp, the OK in form3_nastr_ok.cpp.
#include "app/main/form1.h"
#include "app/service/form3.h"
#include "app/service/nastrojki.h"
#include "platform/os/files.h"
#include "platform/vcl/layout.h"

namespace {

constexpr int kShirinaNastroek = 513;
constexpr int kVysotaNastroek = 370;

}  // namespace

void TForm3::postroenieNastroek()
{
    PanelNastr = new TPanel(this);
    PanelNastr->SetBounds(0, 0, kShirinaNastroek, kVysotaNastroek);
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

void TForm1::N2_1Click(TObject*)
{
    sost.okna.Form3->otkrytieNastroek();
}
