// The orders window's layout: the editor's header, the one-employee page with its four kind
// sub-panels, and the journal panel.
#include "app/orders/form4.h"

#include <algorithm>

namespace {

constexpr int kShirinaRedaktora = 510;
constexpr int kVysotaRedaktora = 465;
constexpr int kShirinaZhurnala = 750;
constexpr int kStrokaSpiska = 21;  // height of an edit, a list or a picker

TLabel* nadpis(TWinControl* parent, const char* tekst, int left, int top)
{
    auto* label = new TLabel(parent);
    label->setCaption(tekst);
    label->setLeft(left);
    label->setTop(top + 3);
    return label;
}

// A label whose caption leaves blanks for controls ("№               от"): the caption is set part
// by part on a label that widens to it, and the x (in the parent) where each part ends is
// returned, so that a control covers the blanks whatever the font.
std::vector<int> nadpisSPromezhutkami(TWinControl* parent, const std::vector<const char*>& chasti,
                                      int left, int top)
{
    auto* label = new TLabel(parent);
    label->SetBounds(left, top + 3, 1, 1);
    std::vector<int> konec;
    std::string caption;
    for (const char* chast : chasti) {
        caption += chast;
        label->setCaption(caption);
        konec.push_back(left + label->Width());
    }
    return konec;
}

template <class Control>
Control* upravlenie(TWinControl* parent, int left, int top, int width)
{
    auto* c = new Control(parent);
    c->SetBounds(left, top, width, kStrokaSpiska);
    return c;
}

TComboBox* spisok(TWinControl* parent, int left, int top, int width)
{
    auto* c = upravlenie<TComboBox>(parent, left, top, width);
    c->setStyle(csDropDownList);
    return c;
}

// One row of a sub-panel: the label at the left edge, the control at the column of the controls.
constexpr int kStolbecPolej = 114;
constexpr int kShirinaPolja = 380;

TEdit* stroka(TWinControl* parent, const char* tekst, int top)
{
    nadpis(parent, tekst, 6, top);
    return upravlenie<TEdit>(parent, kStolbecPolej, top, kShirinaPolja);
}

TComboBox* strokaSpiska(TWinControl* parent, const char* tekst, int top)
{
    nadpis(parent, tekst, 6, top);
    return spisok(parent, kStolbecPolej, top, kShirinaPolja);
}

TPanel* podPanel(TWinControl* parent)
{
    auto* p = new TPanel(parent);
    p->SetBounds(2, 80, 500, 252);
    p->setBevel(false);
    p->setVisible(false);
    return p;
}

}  // namespace

TForm4::TForm4(app::Sostojanie& s) : sost(s), tablicy(s), mestoOkna_(s.okna.Form4, this)
{
    setName("Form4");
    setVisible(false);
    setCaption("Кадровый приказ");
    setBorderStyle(bsSingle);
    setBorderIcons(biSystemMenu | biMinimize | biMaximize);
    setPosition(poScreenCenter);
    setClientWidth(kShirinaRedaktora);
    setClientHeight(kVysotaRedaktora);

    DokumPanel = new TPanel(this);
    DokumPanel->SetBounds(0, 0, kShirinaRedaktora, kVysotaRedaktora);
    DokumPanel->setVisible(false);
    postroenieZagolovka();
    postroenieOdnogo();
    postroenieMnogih();
    postroenieZhurnala();

    OnShow = handler(this, &TForm4::FormShow);
    OnClose = handler(this, &TForm4::FormClose);
    // The editor panel fills the window once the several-employees page was opened; its size
    // follows the window's after the window's own resize.
    OnResize = handler(this, &TForm4::FormResize);
    DokumPanel->OnResize = handler(this, &TForm4::FormResize);
}

void TForm4::postroenieZagolovka()
{
    DokumZagolovok = nadpis(DokumPanel, "Выберите тип операции", 8, 5);
    DokumZagolovok->Font().setBold(true);

    // The number and its date, the commands at the right of their row.
    std::vector<int> x = nadpisSPromezhutkami(DokumPanel, {"№", "               ", "от"}, 8, 30);
    DokumEdit1 = upravlenie<TEdit>(DokumPanel, x[0] + 2, 30, x[1] - x[0] - 4);
    DokumData = upravlenie<TDateTimePicker>(DokumPanel, x[2] + 4, 30, 100);

    // The type list has a row of its own, wide enough for the longest type name; the basis
    // below it starts at the same column.
    const TLabel* tip = nadpis(DokumPanel, "Тип операции", 8, 60);
    const TLabel* osnovanie = nadpis(DokumPanel, "Основание", 8, 88);
    const int stolbec = 8 + std::max(tip->Width(), osnovanie->Width()) + 6;
    DokumComboTipOper = spisok(DokumPanel, stolbec, 60, 502 - stolbec);
    DokumComboTipOper->OnChange = handler(this, &TForm4::DokumComboTipOperChange);
    DokumEdit2 = upravlenie<TEdit>(DokumPanel, stolbec, 88, 502 - stolbec);

    auto knopka = [this](const char* tekst, int left, int width) {
        auto* b = new TButton(DokumPanel);
        b->setCaption(tekst);
        b->SetBounds(left, 28, width, 25);
        return b;
    };
    DokumButOK = knopka("O K", 226, 80);
    DokumButPech = knopka("Распечатать", 312, 104);
    DokumButOtmen = knopka("Отмена", 422, 80);
    DokumButOK->OnClick = handler(this, &TForm4::DokumButOKClick);
    DokumButPech->OnClick = handler(this, &TForm4::DokumButPechClick);
    DokumButOtmen->OnClick = handler(this, &TForm4::DokumButOtmenClick);
}

void TForm4::postroenieOdnogo()
{
    DokumPanelOdin = new TPanel(DokumPanel);
    DokumPanelOdin->SetBounds(2, 125, 506, 338);

    nadpis(DokumPanelOdin, "Сотрудник", 8, 6);
    DokumComboSotr = spisok(DokumPanelOdin, 100, 6, 398);
    DokumComboSotr->OnChange = handler(this, &TForm4::DokumComboSotrChange);

    nadpis(DokumPanelOdin, "Дата начала действия", 8, 32);
    DokumDataNach = upravlenie<TDateTimePicker>(DokumPanelOdin, 160, 32, 100);
    DokumCheckBoxKonca = upravlenie<TCheckBox>(DokumPanelOdin, 266, 32, 130);
    DokumCheckBoxKonca->setCaption("Дата окончания");
    DokumCheckBoxKonca->OnClick = handler(this, &TForm4::DokumCheckBoxKoncaClick);
    DokumDataKonc = upravlenie<TDateTimePicker>(DokumPanelOdin, 398, 32, 100);
    DokumDataKonc->setVisible(false);

    nadpis(DokumPanelOdin, "Коментарий", 8, 58);
    DokumEdit4 = upravlenie<TEdit>(DokumPanelOdin, 100, 58, 398);

    postroeniePriema();
    postroenieUvolnenija();
    postroenieOtpuska();
    postroenieKomandirovki();
}

void TForm4::postroeniePriema()
{
    DokumPanelPriem = podPanel(DokumPanelOdin);
    TPanel* p = DokumPanelPriem;
    DokumComboOtdel = strokaSpiska(p, "Подразделение", 6);
    DokumComboDolzh = strokaSpiska(p, "Должность", 34);
    DokumOsnMestRab = upravlenie<TCheckBox>(p, kStolbecPolej, 62, 220);
    DokumOsnMestRab->setCaption("Основное место работы");
    nadpis(p, "Оклад", 6, 90);
    DokumEdit3 = upravlenie<TEdit>(p, kStolbecPolej, 90, 120);
    nadpis(p, "График работы", 6, 118);
    DokumComboGrafRab = spisok(p, kStolbecPolej, 118, 140);
    DokumLabelRezTr = nadpis(p, "Режим труда", 262, 118);
    DokumComboRezTr = spisok(p, 350, 118, 144);

    // A document's number inside its label's blanks, its date after the label's "от".
    auto nomerIData = [p](const std::vector<const char*>& chasti, int top, TEdit*& nomer,
                          TDateTimePicker*& data) {
        const std::vector<int> x = nadpisSPromezhutkami(p, chasti, 6, top);
        nomer = upravlenie<TEdit>(p, x[0] + 2, top, x[1] - x[0] - 4);
        data = upravlenie<TDateTimePicker>(p, x[2] + 4, top, 100);
    };
    nomerIData({"Трудовой договор №", "                     ", "от"}, 152, DokumEdit12,
               DokumDataDog);
    nomerIData({"Доп.соглашение   №", "                     ", "от"}, 180, DokumEdit13,
               DokumDataSogl);
}

void TForm4::postroenieUvolnenija()
{
    DokumPanelUvol = podPanel(DokumPanelOdin);
    TPanel* p = DokumPanelUvol;
    DokumUvolRadio1 = upravlenie<TRadioButton>(p, 6, 6, 170);
    DokumUvolRadio1->setCaption("Компенсация отпуска");
    DokumUvolRadio2 = upravlenie<TRadioButton>(p, 6, 32, 170);
    DokumUvolRadio2->setCaption("Удержание за отпуск");
    std::vector<int> x =
        nadpisSPromezhutkami(p, {"за", "                          ", "дней"}, 190, 19);
    DokumEdit5 = upravlenie<TEdit>(p, x[0] + 2, 19, x[1] - x[0] - 4);
    x = nadpisSPromezhutkami(p, {"Выходное пособие за", "                              ", "дней"},
                             6, 64);
    DokumEdit6 = upravlenie<TEdit>(p, x[0] + 2, 64, x[1] - x[0] - 4);
}

void TForm4::postroenieOtpuska()
{
    DokumPanelOtpusk = podPanel(DokumPanelOdin);
    TPanel* p = DokumPanelOtpusk;
    const std::vector<std::string> raschet = {"По календарным дням", "По шестидневной неделе",
                                              "По пятилневной неделе"};
    nadpis(p, "Вид отпуска", 6, 6);
    DokumComboVidOtp = spisok(p, 150, 6, 260);
    DokumComboVidOtp->Items().Assign({"Основной отпуск", "Дополнительный отпуск", "Учебный отпуск",
                                      "Отпуск по беременности и родам"});
    nadpis(p, "Всего дней отпуска", 6, 34);
    DokumEdit7 = upravlenie<TEdit>(p, 150, 34, 60);
    nadpis(p, "из них доп. отпуска", 230, 34);
    DokumEdit8 = upravlenie<TEdit>(p, 360, 34, 60);
    nadpis(p, "дни расчитываются по:", 6, 64);
    nadpis(p, "Основной отпуск", 22, 88);
    DokumComboRaschOsn = spisok(p, 150, 88, 260);
    DokumComboRaschOsn->Items().Assign(raschet);
    nadpis(p, "Дополнительный ", 22, 116);
    DokumComboRaschDop = spisok(p, 150, 116, 260);
    DokumComboRaschDop->Items().Assign(raschet);
    nadpis(p, "Отпуск предоставляется за период работы:", 6, 146);
    const std::vector<int> x =
        nadpisSPromezhutkami(p, {"с", "                                     ", "по"}, 22, 170);
    DokumData1 = upravlenie<TDateTimePicker>(p, x[0] + 2, 170, x[1] - x[0] - 4);
    DokumData2 = upravlenie<TDateTimePicker>(p, x[2] + 4, 170, 100);
}

void TForm4::postroenieKomandirovki()
{
    DokumPanelKomand = podPanel(DokumPanelOdin);
    TPanel* p = DokumPanelKomand;
    DokumEdit9 = stroka(p, "Куда (город)", 6);
    DokumEdit10 = stroka(p, "Организация", 34);
    DokumEdit11 = stroka(p, "Цель", 62);
}

void TForm4::postroenieZhurnala()
{
    ZhurPanel = new TPanel(this);
    ZhurPanel->SetBounds(0, 0, kShirinaZhurnala, kVysotaRedaktora);
    ZhurPanel->setVisible(false);
    ZhurToolBar = new TToolBar(ZhurPanel);
    ZhurToolBar->setHeight(29);
    ZhurGrid = new TStringGrid(ZhurPanel);
    ZhurGrid->SetBounds(1, 30, kShirinaZhurnala - 2, 395);
    ZhurGrid->setOptions(goRowSelect);
    ZhurGrid->OnSelectCell = handler(this, &TForm4::ZhurGridSelectCell);
    ZhurGrid->OnDblClick = handler(this, &TForm4::ZhurGridDblClick);
}
