// The orders window's layout: the editor's header, the one-employee page with its four kind
// sub-panels, and the journal panel.
#include "app/orders/form4.h"

#include "platform/vcl/layout.h"

#include <algorithm>

namespace {

// The editor's client size: the window opens at 510 by 465, and DokumPanel is built to exactly
// this size.
constexpr int kShirinaRedaktora = 510;
constexpr int kVysotaRedaktora = 465;
// The journal panel is wider than the editor's client width but uses the editor's height.
constexpr int kShirinaZhurnala = 750;
constexpr int kStrokaSpiska = 21;  // height of an edit, a list or a picker

// A label whose caption leaves blanks for controls ("№               от"): the caption is set part
// by part on a label that widens to it, and the x (in the parent) where each part ends is
// returned, so that a control covers the blanks whatever the font.
std::vector<int> nadpisSPromezhutkami(TWinControl* parent, const std::vector<const char*>& chasti,
                                      int left, int top)
{
    // The label starts at 1 by 1 and widens to its caption. It sits 3 px below `top` so its text
    // lines up with the 21 px controls placed at `top`.
    auto* label = place<TLabel>(parent, {left, top + 3, 1, 1});
    std::vector<int> konec;
    std::string caption;
    // The caption grows part by part, and each width is read from the whole caption so far. For
    // {"№", blanks, "от"} the result is: x[0] where "№" ends, x[1] where the blanks end, x[2]
    // where "от" ends.
    for (const char* chast : chasti) {
        caption += chast;
        label->setCaption(caption);
        konec.push_back(left + label->Width());
    }
    // One x per part, so three parts give x[0..2] to the callers.
    return konec;
}

// One row of a sub-panel: the label at the left edge, the control at the column of the controls.
constexpr int kStolbecPolej = 114;
// 114 + 380 = 494, which keeps each field inside the 500 px sub-panel.
constexpr int kShirinaPolja = 380;

TPanel* podPanel(TWinControl* parent)
{
    // All four sub-panels share this rectangle, y 80 of the one-employee page. That is below its
    // three rows (6, 32 and 58, each 21 high, ending at 79).
    auto* p = place<TPanel>(parent, {2, 80, 500, 252});
    p->setBevel(false);
    // They overlap, so each starts hidden.
    p->setVisible(false);
    return p;
}

}  // namespace

// Each setting below runs before any panel is built, so the panels are sized against the 510 by
// 465 client area.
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

    // DokumPanel covers the whole client area and starts hidden, as does the journal panel built
    // later.
    DokumPanel = place<TPanel>(this, {0, 0, kShirinaRedaktora, kVysotaRedaktora});
    DokumPanel->setVisible(false);
    // The header first, then the one-employee page. The page is placed at y 125, under the
    // header's last row (88 + 21 = 109).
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
    DokumZagolovok = placeLabel(DokumPanel, "Выберите тип операции", {8, 8});
    DokumZagolovok->Font().setBold(true);

    // The number and its date, the commands at the right of their row.
    std::vector<int> x = nadpisSPromezhutkami(DokumPanel, {"№", "               ", "от"}, 8, 30);
    // The number edit starts 2 px after "№" and stops 2 px short of the blanks' end (width x[1] -
    // x[0] - 4). The date picker starts 4 px after "от".
    DokumEdit1 = place<TEdit>(DokumPanel, {x[0] + 2, 30, x[1] - x[0] - 4, kStrokaSpiska});
    DokumData = place<TDateTimePicker>(DokumPanel, {x[2] + 4, 30, 100, kStrokaSpiska});

    // The type list has a row of its own, wide enough for the longest type name; the basis
    // below it starts at the same column.
    const TLabel* tip = placeLabel(DokumPanel, "Тип операции", {8, 63});
    const TLabel* osnovanie = placeLabel(DokumPanel, "Основание", {8, 91});
    // The column is 8 px of margin, plus the wider of the two labels, plus a 6 px gap. Giving both
    // controls width 502 - stolbec ends them at x 502, 8 px inside the 510 px panel.
    const int stolbec = 8 + std::max(tip->Width(), osnovanie->Width()) + 6;
    DokumComboTipOper = place<TComboBox>(DokumPanel, {stolbec, 60, 502 - stolbec, kStrokaSpiska});
    // csDropDownList lets the user pick only listed items, never type one.
    DokumComboTipOper->setStyle(csDropDownList);
    DokumComboTipOper->OnChange = handler(this, &TForm4::DokumComboTipOperChange);
    DokumEdit2 = place<TEdit>(DokumPanel, {stolbec, 88, 502 - stolbec, kStrokaSpiska});

    // The three buttons run from x 226 to 502, so the Cancel button's right edge meets the type
    // list's.
    DokumButOK = place<TButton>(DokumPanel, "O K", {226, 28, 80, 25});
    DokumButPech = place<TButton>(DokumPanel, "Распечатать", {312, 28, 104, 25});
    DokumButOtmen = place<TButton>(DokumPanel, "Отмена", {422, 28, 80, 25});
    DokumButOK->OnClick = handler(this, &TForm4::DokumButOKClick);
    DokumButPech->OnClick = handler(this, &TForm4::DokumButPechClick);
    DokumButOtmen->OnClick = handler(this, &TForm4::DokumButOtmenClick);
}

void TForm4::postroenieOdnogo()
{
    // 125 + 338 = 463, which fits within the 465 px panel.
    DokumPanelOdin = place<TPanel>(DokumPanel, {2, 125, 506, 338});

    DokumComboSotr =
        placeLabeled<TComboBox>(DokumPanelOdin, "Сотрудник", {8, 9}, {100, 6, 398, kStrokaSpiska});
    DokumComboSotr->setStyle(csDropDownList);
    DokumComboSotr->OnChange = handler(this, &TForm4::DokumComboSotrChange);

    DokumDataNach = placeLabeled<TDateTimePicker>(DokumPanelOdin, "Дата начала действия", {8, 35},
                                                  {160, 32, 100, kStrokaSpiska});
    DokumCheckBoxKonca =
        place<TCheckBox>(DokumPanelOdin, "Дата окончания", {266, 32, 130, kStrokaSpiska});
    DokumCheckBoxKonca->OnClick = handler(this, &TForm4::DokumCheckBoxKoncaClick);
    // The end-date picker starts hidden; the check box's click handler is wired just above it.
    DokumDataKonc = place<TDateTimePicker>(DokumPanelOdin, {398, 32, 100, kStrokaSpiska});
    DokumDataKonc->setVisible(false);

    DokumEdit4 =
        placeLabeled<TEdit>(DokumPanelOdin, "Коментарий", {8, 61}, {100, 58, 398, kStrokaSpiska});

    // Each builder puts its sub-panel at the same place in DokumPanelOdin, via podPanel.
    postroeniePriema();
    postroenieUvolnenija();
    postroenieOtpuska();
    postroenieKomandirovki();
}

void TForm4::postroeniePriema()
{
    DokumPanelPriem = podPanel(DokumPanelOdin);
    TPanel* p = DokumPanelPriem;
    DokumComboOtdel = placeLabeled<TComboBox>(p, "Подразделение", {6, 9},
                                              {kStolbecPolej, 6, kShirinaPolja, kStrokaSpiska});
    DokumComboOtdel->setStyle(csDropDownList);
    DokumComboDolzh = placeLabeled<TComboBox>(p, "Должность", {6, 37},
                                              {kStolbecPolej, 34, kShirinaPolja, kStrokaSpiska});
    DokumComboDolzh->setStyle(csDropDownList);
    DokumOsnMestRab =
        place<TCheckBox>(p, "Основное место работы", {kStolbecPolej, 62, 220, kStrokaSpiska});
    DokumEdit3 = placeLabeled<TEdit>(p, "Оклад", {6, 93}, {kStolbecPolej, 90, 120, kStrokaSpiska});
    DokumComboGrafRab = placeLabeled<TComboBox>(p, "График работы", {6, 121},
                                                {kStolbecPolej, 118, 140, kStrokaSpiska});
    DokumComboGrafRab->setStyle(csDropDownList);
    // The work-mode label and list share the schedule's row. The list spans 350 to 494, matching
    // the right edge of the full-width fields.
    DokumLabelRezTr = placeLabel(p, "Режим труда", {262, 121});
    DokumComboRezTr = place<TComboBox>(p, {350, 118, 144, kStrokaSpiska});
    DokumComboRezTr->setStyle(csDropDownList);

    // A document's number inside its label's blanks, its date after the label's "от".
    auto nomerIData = [p](const std::vector<const char*>& chasti, int top, TEdit*& nomer,
                          TDateTimePicker*& data) {
        const std::vector<int> x = nadpisSPromezhutkami(p, chasti, 6, top);
        nomer = place<TEdit>(p, {x[0] + 2, top, x[1] - x[0] - 4, kStrokaSpiska});
        data = place<TDateTimePicker>(p, {x[2] + 4, top, 100, kStrokaSpiska});
    };
    // Both rows leave the same run of blanks, so the two number edits are sized the same way. The
    // rows sit at 152 and 180.
    nomerIData({"Трудовой договор №", "                     ", "от"}, 152, DokumEdit12,
               DokumDataDog);
    nomerIData({"Доп.соглашение   №", "                     ", "от"}, 180, DokumEdit13,
               DokumDataSogl);
}

void TForm4::postroenieUvolnenija()
{
    DokumPanelUvol = podPanel(DokumPanelOdin);
    TPanel* p = DokumPanelUvol;
    DokumUvolRadio1 = place<TRadioButton>(p, "Компенсация отпуска", {6, 6, 170, kStrokaSpiska});
    DokumUvolRadio2 = place<TRadioButton>(p, "Удержание за отпуск", {6, 32, 170, kStrokaSpiska});
    // The "за … дней" row is at y 19, between the two choices at 6 and 32, and starts at x 190,
    // right of their 170 px width.
    std::vector<int> x =
        nadpisSPromezhutkami(p, {"за", "                          ", "дней"}, 190, 19);
    DokumEdit5 = place<TEdit>(p, {x[0] + 2, 19, x[1] - x[0] - 4, kStrokaSpiska});
    // x is reused here. Only the first two ends place the edit, and "дней" only labels it.
    x = nadpisSPromezhutkami(p, {"Выходное пособие за", "                              ", "дней"},
                             6, 64);
    DokumEdit6 = place<TEdit>(p, {x[0] + 2, 64, x[1] - x[0] - 4, kStrokaSpiska});
}

void TForm4::postroenieOtpuska()
{
    DokumPanelOtpusk = podPanel(DokumPanelOdin);
    TPanel* p = DokumPanelOtpusk;
    // One list of calculation bases is assigned to both the main and the additional leave lists.
    const std::vector<std::string> raschet = {"По календарным дням", "По шестидневной неделе",
                                              "По пятилневной неделе"};
    DokumComboVidOtp =
        placeLabeled<TComboBox>(p, "Вид отпуска", {6, 9}, {150, 6, 260, kStrokaSpiska});
    DokumComboVidOtp->setStyle(csDropDownList);
    // The leave kinds are fixed here and not read from a table.
    DokumComboVidOtp->Items().Assign({"Основной отпуск", "Дополнительный отпуск", "Учебный отпуск",
                                      "Отпуск по беременности и родам"});
    DokumEdit7 =
        placeLabeled<TEdit>(p, "Всего дней отпуска", {6, 37}, {150, 34, 60, kStrokaSpiska});
    DokumEdit8 =
        placeLabeled<TEdit>(p, "из них доп. отпуска", {230, 37}, {360, 34, 60, kStrokaSpiska});
    placeLabel(p, "дни расчитываются по:", {6, 67});
    DokumComboRaschOsn =
        placeLabeled<TComboBox>(p, "Основной отпуск", {22, 91}, {150, 88, 260, kStrokaSpiska});
    DokumComboRaschOsn->setStyle(csDropDownList);
    DokumComboRaschOsn->Items().Assign(raschet);
    DokumComboRaschDop =
        placeLabeled<TComboBox>(p, "Дополнительный ", {22, 119}, {150, 116, 260, kStrokaSpiska});
    DokumComboRaschDop->setStyle(csDropDownList);
    DokumComboRaschDop->Items().Assign(raschet);
    placeLabel(p, "Отпуск предоставляется за период работы:", {6, 149});
    const std::vector<int> x =
        nadpisSPromezhutkami(p, {"с", "                                     ", "по"}, 22, 170);
    // Here the picker itself fills the blanks between "с" and "по"; the second picker follows
    // "по".
    DokumData1 = place<TDateTimePicker>(p, {x[0] + 2, 170, x[1] - x[0] - 4, kStrokaSpiska});
    DokumData2 = place<TDateTimePicker>(p, {x[2] + 4, 170, 100, kStrokaSpiska});
}

void TForm4::postroenieKomandirovki()
{
    DokumPanelKomand = podPanel(DokumPanelOdin);
    TPanel* p = DokumPanelKomand;
    DokumEdit9 = placeLabeled<TEdit>(p, "Куда (город)", {6, 9},
                                     {kStolbecPolej, 6, kShirinaPolja, kStrokaSpiska});
    DokumEdit10 = placeLabeled<TEdit>(p, "Организация", {6, 37},
                                      {kStolbecPolej, 34, kShirinaPolja, kStrokaSpiska});
    DokumEdit11 =
        placeLabeled<TEdit>(p, "Цель", {6, 65}, {kStolbecPolej, 62, kShirinaPolja, kStrokaSpiska});
}

void TForm4::postroenieZhurnala()
{
    // The journal panel belongs to the form itself, not to DokumPanel, so hiding the editor does
    // not hide it.
    ZhurPanel = place<TPanel>(this, {0, 0, kShirinaZhurnala, kVysotaRedaktora});
    ZhurPanel->setVisible(false);
    // The toolbar is 29 px high, and the grid starts at y 30, just below it. The grid's height of
    // 395 ends at 425, inside the 465 px panel.
    ZhurToolBar = new TToolBar(ZhurPanel);
    ZhurToolBar->setHeight(29);
    ZhurGrid = place<TStringGrid>(ZhurPanel, {1, 30, kShirinaZhurnala - 2, 395});
    // goRowSelect highlights whole rows, so a selection stands for one journal entry.
    ZhurGrid->setOptions(goRowSelect);
    // The two journal handlers are wired here; selecting a row and double-clicking it are handled
    // in other files.
    ZhurGrid->OnSelectCell = handler(this, &TForm4::ZhurGridSelectCell);
    ZhurGrid->OnDblClick = handler(this, &TForm4::ZhurGridDblClick);
}
