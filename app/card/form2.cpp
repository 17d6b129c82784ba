// The card's window and its four pages.
#include "app/card/form2.h"

#include "app/card/icons/short_name.xpm"
#include "app/model/spiski_kodov.h"
#include "platform/vcl/layout.h"

// The card's window: its frame, the page control, the buttons below the pages and the hidden
// helpers. The pages are laid out below.

TForm2::TForm2(app::Sostojanie& s) : sost(s), mestoOkna_(s.okna.Form2, this)
{
    setName("Form2");
    setVisible(false);
    postroenieOkna();
    postroenieOsnovnogo();
    postroenieDopLista();
    postroenieKadrovogo();
    postroenieDopolnitelnyhPolej();
    postroeniePrivjazok();
    postroenieRedaktoraSemji();
    postroenieRedaktoraObrazovanija();
    podkljuchenieFoto();
    podkljuchenieDopolnitelnyh();
    OnShow = handler(this, &TForm2::FormShow);
    OnClose = handler(this, &TForm2::FormClose);
    OnKeyPress = handler(this, &TForm2::FormKeyPress);
}

void TForm2::postroenieOkna()
{
    setCaption("Карточка сотрудника");
    // The card's fixed frame holds about a hundred controls: they are laid out for this size.
    Font().setSize(8);
    setBorderStyle(bsSingle);
    setBorderIcons(biSystemMenu);
    setPosition(poScreenCenter);
    setClientWidth(593);
    setClientHeight(409);
    setKeyPreview(true);

    SegodnjaData = place<TDateTimePicker>(this, {484, 4, 105, 22});
    SegodnjaData->setHint("Изменения будут записаны на эту дату");

    PageControl1 = place<TPageControl>(this, {4, 30, 585, 342});
    OsnovnList = addPage(PageControl1, "Основные параметры");
    DopList = addPage(PageControl1, "Дополнительные сведения");
    KadrList = addPage(PageControl1, "Кадровые сведения");
    Dopolnitelno = addPage(PageControl1, "Дополнительно");
    // The four tabs fit the card's width in a smaller type; the pages keep the card's.
    PageControl1->Font().setSize(7);
    for (TTabSheet* list : {OsnovnList, DopList, KadrList, Dopolnitelno})
        list->Font().setSize(8);

    Button1 = place<TButton>(this, "Распечатка документов", {4, 378, 160, 27});
    Button1->OnClick = handler(this, &TForm2::Button1Click);
    Button5 = place<TButton>(this, "Кадровые приказы", {170, 378, 130, 27});
    Button5->OnClick = handler(this, &TForm2::Button5Click);
    Button2 = place<TButton>(this, "Сохранить", {395, 378, 95, 27});
    Button2->OnClick = handler(this, &TForm2::Button2Click);
    Button3 = place<TButton>(this, "Отмена", {494, 378, 95, 27});
    Button3->OnClick = handler(this, &TForm2::Button3Click);
    Button1->setPopupMenu(&PopupMenu);

    ProgressBarPech = place<TProgressBar>(this, {306, 382, 84, 20});
    ProgressBarPech->setMin(0);
    ProgressBarPech->setMax(100);
    ProgressBarPech->setVisible(false);
    ButPechat = new TButton(this);
    ButPechat->setCaption("Печать");
    ButPechat->setVisible(false);
    ButPechat->OnClick = handler(this, &TForm2::ButPechatClick);
    ButKadr = new TButton(this);
    ButKadr->setVisible(false);
    ButKadr->OnClick = handler(this, &TForm2::ButKadrClick);
}

// The card's four pages: each row of controls in one line, left to right.

namespace {

// A grid of the employee's records with its three buttons down its right side.
struct SetkaZapisej {
    TStringGrid* setka;
    TButton *dobavit, *udalit, *ispravit;
};

SetkaZapisej setkaZapisej(TWinControl* roditel, TBounds mesto, int shag, int vysotaKnopki,
                          const char* dobavlenie)
{
    SetkaZapisej s{};
    s.setka = place<TStringGrid>(roditel, mesto);
    s.setka->setOptions(goRowSelect);
    s.setka->setDefaultRowHeight(18);
    const int x = mesto.Left + mesto.Width + 6;
    const auto knopkaSetki = [&](const char* nadpis, const char* podskazka, int n) {
        TButton* b = place<TButton>(roditel, nadpis, {x, mesto.Top + n * shag, 30, vysotaKnopki});
        b->setHint(podskazka);
        return b;
    };
    s.dobavit = knopkaSetki("+", dobavlenie, 0);
    s.udalit = knopkaSetki("-", "Удалить из списка", 1);
    s.ispravit = knopkaSetki("и", "Исправить данные", 2);
    return s;
}

}  // namespace

void TForm2::postroenieOsnovnogo()
{
    // The boxes of the left column start after its longest label, "Страх. св-во".
    TTabSheet* p = OsnovnList;
    Edit22 = placeLabeled<TEdit>(p, "Таб №", {8, 7}, {88, 4, 90, 22});
    CheckBox1 = place<TCheckBox>(p, "НЕ РАБОТАЕТ", {198, 4, 130, 22});
    CheckBox1->Font().setBold(true);
    CheckBox1->OnClick = handler(this, &TForm2::CheckBox1Click);

    Edit1 = placeLabeled<TEdit>(p, "Сотрудник", {8, 36}, {88, 30, 316, 26});
    Edit1->Font().setBold(true);
    Edit1->Font().setSize(11);
    Edit1->OnChange = handler(this, &TForm2::Edit1Change);
    Edit1->OnClick = handler(this, &TForm2::Edit1Click);
    Button6 = place<TSpeedButton>(p, {406, 30, 22, 26});
    Button6->Glyph().LoadFromXpm(short_name_xpm);
    Button6->setLayout(blGlyphBottom);
    Button6->OnClick = handler(this, &TForm2::Button6Click);

    // The short-name panel, placed at top 64, covers this row whole. The position and
    // department lists end where the red label that says the stored one was deleted has room
    // before the photo to read whole.
    constexpr int kKonecSpiskov = 298;
    Edit2 = placeLabeled<TEdit>(p, "Должность", {8, 67}, {88, 64, kKonecSpiskov - 22 - 88, 22});
    Edit2->OnChange = handler(this, &TForm2::Edit2Change);
    Button4 = place<TButton>(p, "...", {kKonecSpiskov - 22, 64, 22, 22});
    Button4->OnClick = handler(this, &TForm2::Button4Click);
    ComboBox6 = place<TComboBox>(p, {88, 64, kKonecSpiskov - 88, 22});
    ComboBox6->setStyle(csDropDownList);
    LabelDolzhnostUdalena = placeLabel(p, "должность удалена", {kKonecSpiskov + 4, 67});

    placeLabel(p, "Отдел", {8, 95});
    ComboBox1 = place<TComboBox>(p, {88, 92, kKonecSpiskov - 88, 22});
    ComboBox1->setStyle(csDropDownList);
    ComboBox1->OnChange = handler(this, &TForm2::ComboBox1Change);
    ComboBox6->OnChange = handler(this, &TForm2::ComboBox6Change);
    LabelOtdelUdalen = placeLabel(p, "отдел удален", {kKonecSpiskov + 4, 95});
    for (TLabel* l : {LabelDolzhnostUdalena, LabelOtdelUdalen}) {
        l->Font().setColor(clRed);
        l->setVisible(false);
    }

    Edit3 = placeLabeled<TEdit>(p, "Оклад", {8, 123}, {88, 120, 96, 22});
    Edit12 = placeLabeled<TEdit>(p, "ИНН", {194, 123}, {224, 120, 106, 22});
    Edit13 = placeLabeled<TEdit>(p, "Страх. св-во", {8, 151}, {88, 148, 110, 22});
    RadioGroup1 = place<TRadioGroup>(p, "Пол", {206, 144, 222, 48});
    RadioGroup1->setColumns(2);
    RadioGroup1->Items().Assign({"Мужской", "Женский"});

    // The photo lies over the text that says there is none.
    FotoNet = place<TStaticText>(p, "Фото не загружено...", {432, 80, 137, 20});
    FotoNet->setAlignment(taCenter);
    Foto2 = place<TImage>(p, {432, 4, 137, 177});
    Foto2->setStretch(true);
    Foto2->setCenter(true);
    Foto2->setCursor(crHandPoint);
    Foto2->setHint("Вставить фотографию");

    GroupBox1 = place<TGroupBox>(p, "Паспортные данные", {4, 194, 569, 114});
    TGroupBox* g = GroupBox1;
    Edit5 = placeLabeled<TEdit>(g, "Паспорт   №", {8, 19}, {92, 16, 100, 22});
    EditData1 = placeLabeled<TDateTimePicker>(g, "выдан", {196, 19}, {236, 16, 96, 22});
    Edit9 = placeLabeled<TEdit>(g, "кем выдан", {338, 19}, {404, 16, 158, 22});
    EditData2 = placeLabeled<TDateTimePicker>(g, "Дата ", {8, 43}, {92, 40, 96, 22});
    Edit4 = placeLabeled<TEdit>(g, "и место рождения:", {196, 43}, {312, 40, 250, 22});
    Edit8 = placeLabeled<TEdit>(g, "Гражданство", {8, 67}, {92, 64, 146, 22});
    CheckBox2 = place<TCheckBox>(g, "Виза (Дата окончания действия)", {246, 64, 216, 22});
    CheckBox2->OnClick = handler(this, &TForm2::CheckBox2Click);
    EditData8 = place<TDateTimePicker>(g, {466, 64, 96, 22});
    Edit6 = placeLabeled<TEdit>(g, "Адрес прописки", {8, 91}, {106, 88, 260, 22});
    Edit7 = placeLabeled<TEdit>(g, "Телефон", {374, 91}, {430, 88, 132, 22});

    // The short name forms float over the position row while shown, down to the passport
    // group: every control they lie over is covered whole, none shows half its text below.
    GroupBox3 = place<TGroupBox>(p, "Фамилия и инциалы:", {8, 64, 420, 128});
    Edit16 = placeLabeled<TEdit>(GroupBox3,
                                 "Именительный падеж (Кто?) (для подписи, т.е. инициалы впереди)",
                                 {8, 17}, {8, 36, 404, 22});
    Edit17 = placeLabeled<TEdit>(GroupBox3,
                                 "Родительный падеж (Кого?) (для заголовка, т.е. инициалы в конце)",
                                 {8, 63}, {8, 82, 404, 22});
    GroupBox3->setVisible(false);
}

void TForm2::postroenieDopLista()
{
    TTabSheet* p = DopList;
    placeLabel(p, "Сведения о семье :", {8, 2});
    // The family grid takes the room down to the education panel.
    const SetkaZapisej semja =
        setkaZapisej(p, {8, 18, 528, 84}, 24, 22, "Добавить нового члена семьи");
    StringGrid1 = semja.setka;
    Button7 = semja.dobavit;
    Button8 = semja.udalit;
    Button9 = semja.ispravit;

    // The education panel starts where its editor opens, at top 104, so the open editor covers
    // it whole.
    PanelObraz = place<TPanel>(p, {0, 104, 577, 98});
    PanelObraz->setBevel(false);
    // The five levels take the panel's width above the buttons, so that each reads whole.
    RadioGroup3 = place<TRadioGroup>(PanelObraz, "Образование", {8, 0, 565, 44});
    RadioGroup3->setColumns(5);
    RadioGroup3->Items().Assign({app::kUrovniObrazovanija.begin(), app::kUrovniObrazovanija.end()});
    const SetkaZapisej obrazovanie = setkaZapisej(PanelObraz, {8, 46, 528, 52}, 17, 17,
                                                  "Добавить новое учебное заведение.специальность");
    StringGrid3 = obrazovanie.setka;
    Button14 = obrazovanie.dobavit;
    Button15 = obrazovanie.udalit;
    Button16 = obrazovanie.ispravit;

    Edit25 = placeLabeled<TEdit>(p, "Владеет иностранным языком:", {8, 207}, {196, 204, 150, 22});
    Edit26 = placeLabeled<TEdit>(p, "уровень:", {354, 207}, {412, 204, 160, 22});

    // The military group has the check box as its title: the box comes first in the tab order
    // and lies over the group's frame.
    CheckBox3 = place<TCheckBox>(p, "Находится на воинском учете", {12, 227, 210, 18});
    CheckBox3->OnClick = handler(this, &TForm2::CheckBox3Click);
    GroupBox6 = place<TGroupBox>(p, {4, 232, 569, 80});
    TGroupBox* g = GroupBox6;
    Edit27 = placeLabeled<TEdit>(g, "Категория запаса", {8, 17}, {118, 14, 50, 22});
    Edit30 = placeLabeled<TEdit>(g, "ВУС (код)", {178, 17}, {244, 14, 80, 22});
    Edit31 = placeLabeled<TEdit>(g, "Категор. годности", {334, 17}, {448, 14, 60, 22});
    placeLabel(g, "Воинское звание", {8, 39});
    ComboBox4 = place<TComboBox>(g, {118, 36, 150, 22});
    ComboBox4->setStyle(csDropDown);
    ComboBox4->Items().Assign({"рядовой",
                               "ефрейтор",
                               "мл.сержант",
                               "сержант",
                               "ст.сержант",
                               "старшина",
                               "прапорщик",
                               "ст.прапорщик",
                               "мл.лейтенант",
                               "лейтенант",
                               "ст.лейтенант",
                               "капитан",
                               "майор",
                               "подполковник",
                               "полковник",
                               "генерал-майор",
                               "генерал-лейтенант",
                               "генерал-полковник",
                               "генерал армии",
                               "маршал"});
    placeLabel(g, "Состав (профиль)", {278, 39});
    ComboBox5 = place<TComboBox>(g, {388, 36, 120, 22});
    ComboBox5->setStyle(csDropDown);
    ComboBox5->Items().Assign({"рядовые", "сержанты", "прапорщики", "офицеры", "генералы"});
    Edit32 = placeLabeled<TEdit>(g, "Военкомат", {8, 61}, {118, 58, 444, 22});
    CheckBox3->BringToFront();

    // The family member's and the education editors open over the page.
    GroupBox4 = place<TGroupBox>(p, {0, 0, 577, 196});
    GroupBox4->setVisible(false);
    // The education editor ends above the language row, which stays usable while it is open.
    GroupBox2 = place<TGroupBox>(p, "Образование:", {0, 104, 577, 98});
    GroupBox2->setVisible(false);
}

void TForm2::postroenieKadrovogo()
{
    // The first row holds the hiring date, the kind of work and "История": the history panel
    // opens below it, so the button that hides the panel again stays in reach.
    TTabSheet* p = KadrList;
    EditData3 = placeLabeled<TDateTimePicker>(p, "Работает с ", {8, 11}, {84, 8, 100, 22});
    placeLabel(p, "Вид работы", {196, 11});
    ComboBox2 = place<TComboBox>(p, {272, 8, 180, 22});
    ComboBox2->setStyle(csDropDownList);
    ComboBox2->Items().Assign({"Постоянный сотрудник", "Внешний совместитель"});
    Button19 = place<TButton>(p, "История", {460, 6, 110, 26});
    Button19->OnClick = handler(this, &TForm2::Button19Click);
    Edit18 = placeLabeled<TEdit>(p, "Трудовой договор №", {8, 43}, {172, 40, 120, 22});
    EditData4 = placeLabeled<TDateTimePicker>(p, "от", {300, 43}, {322, 40, 100, 22});
    Button13 = place<TButton>(p, "Уволить", {460, 38, 110, 26});
    Button13->OnClick = handler(this, &TForm2::Button13Click);
    Edit19 = placeLabeled<TEdit>(p, "Приложение к договору №", {8, 71}, {172, 68, 120, 22});
    EditData5 = placeLabeled<TDateTimePicker>(p, "от", {300, 71}, {322, 68, 100, 22});

    auto stazh = [p](const char* nadpis, int top, TEdit*& let, TEdit*& mes, TEdit*& dn) {
        let = placeLabeled<TEdit>(p, nadpis, {8, top + 3}, {250, top, 36, 22});
        mes = placeLabeled<TEdit>(p, "Лет", {290, top + 3}, {330, top, 36, 22});
        dn = placeLabeled<TEdit>(p, "Месяцев", {370, top + 3}, {440, top, 36, 22});
        placeLabel(p, "Дней", {480, top + 3});
    };
    stazh("Общий стаж на момент приема:", 110, Edit33, Edit34, Edit35);
    stazh("Непрерывный стаж на момент приема:", 138, Edit36, Edit37, Edit38);

    Label28 = placeLabel(p, "Уволен", {8, 183});
    EditData7 = place<TDateTimePicker>(p, {172, 180, 100, 22});
    Label31 = placeLabel(p, "Причина", {8, 211});
    Edit10 = place<TEdit>(p, {172, 208, 384, 22});
    LabelUvol = placeLabel(p, "LU", {8, 243});
    LabelUvol->setVisible(false);

    GroupBox5 = place<TGroupBox>(p, "История кадровых изменений", {0, 35, 577, 270});
    StringGrid2 = place<TStringGrid>(GroupBox5, {6, 18, 565, 246});
    GroupBox5->setVisible(false);
}

void TForm2::postroenieDopolnitelnyhPolej()
{
    StringGrid4 = place<TStringGrid>(Dopolnitelno, {4, 4, 569, 300});
    StringGrid4->setFixedCols(0);
    StringGrid4->setColCount(2);
    StringGrid4->setRowCount(2);
    StringGrid4->setOptions(goColSizing | goEditing);
}
