// The card's window and its four pages.
#include "app/card/form2.h"

#include "app/card/icons/short_name.xpm"
#include "app/model/spiski_kodov.h"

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

    SegodnjaData = new TDateTimePicker(this);
    SegodnjaData->SetBounds(484, 4, 105, 22);
    SegodnjaData->setHint("Изменения будут записаны на эту дату");

    PageControl1 = new TPageControl(this);
    PageControl1->SetBounds(4, 30, 585, 342);
    OsnovnList = new TTabSheet(PageControl1);
    OsnovnList->setCaption("Основные параметры");
    DopList = new TTabSheet(PageControl1);
    DopList->setCaption("Дополнительные сведения");
    KadrList = new TTabSheet(PageControl1);
    KadrList->setCaption("Кадровые сведения");
    Dopolnitelno = new TTabSheet(PageControl1);
    Dopolnitelno->setCaption("Дополнительно");
    // The four tabs fit the card's width in a smaller type; the pages keep the card's.
    PageControl1->Font().setSize(7);
    for (TTabSheet* list : {OsnovnList, DopList, KadrList, Dopolnitelno})
        list->Font().setSize(8);

    auto knopka = [this](const char* nadpis, int left, int width, void (TForm2::*metod)(TObject*)) {
        auto* b = new TButton(this);
        b->setCaption(nadpis);
        b->SetBounds(left, 378, width, 27);
        if (metod != nullptr)
            b->OnClick = handler(this, metod);
        return b;
    };
    Button1 = knopka("Распечатка документов", 4, 160, &TForm2::Button1Click);
    Button5 = knopka("Кадровые приказы", 170, 130, &TForm2::Button5Click);
    Button2 = knopka("Сохранить", 395, 95, &TForm2::Button2Click);
    Button3 = knopka("Отмена", 494, 95, &TForm2::Button3Click);
    Button1->setPopupMenu(&PopupMenu);

    ProgressBarPech = new TProgressBar(this);
    ProgressBarPech->SetBounds(306, 382, 84, 20);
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

TLabel* metka(TWinControl* roditel, const char* nadpis, int left, int top)
{
    auto* l = new TLabel(roditel);
    l->setCaption(nadpis);
    l->setLeft(left);
    l->setTop(top + 3);  // level with the text of a control of the row
    return l;
}

template <class Kontrol>
Kontrol* kontrol(TWinControl* roditel, int left, int top, int width, int height = 22)
{
    auto* k = new Kontrol(roditel);
    k->SetBounds(left, top, width, height);
    return k;
}

TComboBox* spisok(TWinControl* roditel, int left, int top, int width, TComboBoxStyle stil,
                  std::vector<std::string> punkty = {})
{
    auto* c = kontrol<TComboBox>(roditel, left, top, width);
    c->setStyle(stil);
    c->Items().Assign(punkty);
    return c;
}

TButton* knopka(TWinControl* roditel, const char* nadpis, const char* podskazka, int left, int top,
                int width, int height)
{
    auto* b = kontrol<TButton>(roditel, left, top, width, height);
    b->setCaption(nadpis);
    b->setHint(podskazka);
    return b;
}

TStringGrid* setka(TWinControl* roditel, int left, int top, int width, int height)
{
    auto* g = kontrol<TStringGrid>(roditel, left, top, width, height);
    g->setOptions(goRowSelect);
    g->setDefaultRowHeight(18);
    return g;
}

}  // namespace

void TForm2::postroenieOsnovnogo()
{
    // The boxes of the left column start after its longest label, "Страх. св-во".
    TTabSheet* p = OsnovnList;
    metka(p, "Таб №", 8, 4);
    Edit22 = kontrol<TEdit>(p, 88, 4, 90);
    CheckBox1 = kontrol<TCheckBox>(p, 198, 4, 130);
    CheckBox1->setCaption("НЕ РАБОТАЕТ");
    CheckBox1->Font().setBold(true);
    CheckBox1->OnClick = handler(this, &TForm2::CheckBox1Click);

    metka(p, "Сотрудник", 8, 33);
    Edit1 = kontrol<TEdit>(p, 88, 30, 316, 26);
    Edit1->Font().setBold(true);
    Edit1->Font().setSize(11);
    Edit1->OnChange = handler(this, &TForm2::Edit1Change);
    Edit1->OnClick = handler(this, &TForm2::Edit1Click);
    Button6 = kontrol<TSpeedButton>(p, 406, 30, 22, 26);
    Button6->Glyph().LoadFromXpm(short_name_xpm);
    Button6->setLayout(blGlyphBottom);
    Button6->OnClick = handler(this, &TForm2::Button6Click);

    // The short-name panel, placed at top 64, covers this row whole. The position and
    // department lists end where the red label that says the stored one was deleted has room
    // before the photo to read whole.
    constexpr int kKonecSpiskov = 298;
    metka(p, "Должность", 8, 64);
    Edit2 = kontrol<TEdit>(p, 88, 64, kKonecSpiskov - 22 - 88);
    Edit2->OnChange = handler(this, &TForm2::Edit2Change);
    Button4 = knopka(p, "...", "", kKonecSpiskov - 22, 64, 22, 22);
    Button4->OnClick = handler(this, &TForm2::Button4Click);
    ComboBox6 = spisok(p, 88, 64, kKonecSpiskov - 88, csDropDownList);
    LabelDolzhnostUdalena = metka(p, "должность удалена", kKonecSpiskov + 4, 64);

    metka(p, "Отдел", 8, 92);
    ComboBox1 = spisok(p, 88, 92, kKonecSpiskov - 88, csDropDownList);
    ComboBox1->OnChange = handler(this, &TForm2::ComboBox1Change);
    ComboBox6->OnChange = handler(this, &TForm2::ComboBox6Change);
    LabelOtdelUdalen = metka(p, "отдел удален", kKonecSpiskov + 4, 92);
    for (TLabel* l : {LabelDolzhnostUdalena, LabelOtdelUdalen}) {
        l->Font().setColor(clRed);
        l->setVisible(false);
    }

    metka(p, "Оклад", 8, 120);
    Edit3 = kontrol<TEdit>(p, 88, 120, 96);
    metka(p, "ИНН", 194, 120);
    Edit12 = kontrol<TEdit>(p, 224, 120, 106);
    metka(p, "Страх. св-во", 8, 148);
    Edit13 = kontrol<TEdit>(p, 88, 148, 110);
    RadioGroup1 = kontrol<TRadioGroup>(p, 206, 144, 222, 48);
    RadioGroup1->setCaption("Пол");
    RadioGroup1->setColumns(2);
    RadioGroup1->Items().Assign({"Мужской", "Женский"});

    // The photo lies over the text that says there is none.
    FotoNet = kontrol<TStaticText>(p, 432, 80, 137, 20);
    FotoNet->setCaption("Фото не загружено...");
    FotoNet->setAlignment(taCenter);
    Foto2 = kontrol<TImage>(p, 432, 4, 137, 177);
    Foto2->setStretch(true);
    Foto2->setCenter(true);
    Foto2->setCursor(crHandPoint);
    Foto2->setHint("Вставить фотографию");

    GroupBox1 = kontrol<TGroupBox>(p, 4, 194, 569, 114);
    GroupBox1->setCaption("Паспортные данные");
    TGroupBox* g = GroupBox1;
    metka(g, "Паспорт   №", 8, 16);
    Edit5 = kontrol<TEdit>(g, 92, 16, 100);
    metka(g, "выдан", 196, 16);
    EditData1 = kontrol<TDateTimePicker>(g, 236, 16, 96);
    metka(g, "кем выдан", 338, 16);
    Edit9 = kontrol<TEdit>(g, 404, 16, 158);
    metka(g, "Дата ", 8, 40);
    EditData2 = kontrol<TDateTimePicker>(g, 92, 40, 96);
    metka(g, "и место рождения:", 196, 40);
    Edit4 = kontrol<TEdit>(g, 312, 40, 250);
    metka(g, "Гражданство", 8, 64);
    Edit8 = kontrol<TEdit>(g, 92, 64, 146);
    CheckBox2 = kontrol<TCheckBox>(g, 246, 64, 216);
    CheckBox2->setCaption("Виза (Дата окончания действия)");
    CheckBox2->OnClick = handler(this, &TForm2::CheckBox2Click);
    EditData8 = kontrol<TDateTimePicker>(g, 466, 64, 96);
    metka(g, "Адрес прописки", 8, 88);
    Edit6 = kontrol<TEdit>(g, 106, 88, 260);
    metka(g, "Телефон", 374, 88);
    Edit7 = kontrol<TEdit>(g, 430, 88, 132);

    // The short name forms float over the position row while shown, down to the passport
    // group: every control they lie over is covered whole, none shows half its text below.
    GroupBox3 = kontrol<TGroupBox>(p, 8, 64, 420, 128);
    GroupBox3->setCaption("Фамилия и инциалы:");
    metka(GroupBox3, "Именительный падеж (Кто?) (для подписи, т.е. инициалы впереди)", 8, 14);
    Edit16 = kontrol<TEdit>(GroupBox3, 8, 36, 404);
    metka(GroupBox3, "Родительный падеж (Кого?) (для заголовка, т.е. инициалы в конце)", 8, 60);
    Edit17 = kontrol<TEdit>(GroupBox3, 8, 82, 404);
    GroupBox3->setVisible(false);
}

void TForm2::postroenieDopLista()
{
    TTabSheet* p = DopList;
    metka(p, "Сведения о семье :", 8, -1);
    // The family grid takes the room down to the education panel.
    StringGrid1 = setka(p, 8, 18, 528, 84);
    Button7 = knopka(p, "+", "Добавить нового члена семьи", 542, 18, 30, 22);
    Button8 = knopka(p, "-", "Удалить из списка", 542, 42, 30, 22);
    Button9 = knopka(p, "и", "Исправить данные", 542, 66, 30, 22);

    // The education panel starts where its editor opens, at top 104, so the open editor covers
    // it whole.
    PanelObraz = kontrol<TPanel>(p, 0, 104, 577, 98);
    PanelObraz->setBevel(false);
    // The five levels take the panel's width above the buttons, so that each reads whole.
    RadioGroup3 = kontrol<TRadioGroup>(PanelObraz, 8, 0, 565, 44);
    RadioGroup3->setCaption("Образование");
    RadioGroup3->setColumns(5);
    RadioGroup3->Items().Assign({app::kUrovniObrazovanija.begin(), app::kUrovniObrazovanija.end()});
    StringGrid3 = setka(PanelObraz, 8, 46, 528, 52);
    Button14 =
        knopka(PanelObraz, "+", "Добавить новое учебное заведение.специальность", 542, 46, 30, 17);
    Button15 = knopka(PanelObraz, "-", "Удалить из списка", 542, 63, 30, 17);
    Button16 = knopka(PanelObraz, "и", "Исправить данные", 542, 80, 30, 17);

    metka(p, "Владеет иностранным языком:", 8, 204);
    Edit25 = kontrol<TEdit>(p, 196, 204, 150);
    metka(p, "уровень:", 354, 204);
    Edit26 = kontrol<TEdit>(p, 412, 204, 160);

    // The military group has the check box as its title: the box comes first in the tab order
    // and lies over the group's frame.
    CheckBox3 = kontrol<TCheckBox>(p, 12, 227, 210, 18);
    CheckBox3->setCaption("Находится на воинском учете");
    CheckBox3->OnClick = handler(this, &TForm2::CheckBox3Click);
    GroupBox6 = kontrol<TGroupBox>(p, 4, 232, 569, 80);
    TGroupBox* g = GroupBox6;
    metka(g, "Категория запаса", 8, 14);
    Edit27 = kontrol<TEdit>(g, 118, 14, 50);
    metka(g, "ВУС (код)", 178, 14);
    Edit30 = kontrol<TEdit>(g, 244, 14, 80);
    metka(g, "Категор. годности", 334, 14);
    Edit31 = kontrol<TEdit>(g, 448, 14, 60);
    metka(g, "Воинское звание", 8, 36);
    ComboBox4 = spisok(g, 118, 36, 150, csDropDown,
                       {"рядовой",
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
    metka(g, "Состав (профиль)", 278, 36);
    ComboBox5 = spisok(g, 388, 36, 120, csDropDown,
                       {"рядовые", "сержанты", "прапорщики", "офицеры", "генералы"});
    metka(g, "Военкомат", 8, 58);
    Edit32 = kontrol<TEdit>(g, 118, 58, 444);
    CheckBox3->BringToFront();

    // The family member's and the education editors open over the page.
    GroupBox4 = kontrol<TGroupBox>(p, 0, 0, 577, 196);
    GroupBox4->setVisible(false);
    // The education editor ends above the language row, which stays usable while it is open.
    GroupBox2 = kontrol<TGroupBox>(p, 0, 104, 577, 98);
    GroupBox2->setCaption("Образование:");
    GroupBox2->setVisible(false);
}

void TForm2::postroenieKadrovogo()
{
    // The first row holds the hiring date, the kind of work and "История": the history panel
    // opens below it, so the button that hides the panel again stays in reach.
    TTabSheet* p = KadrList;
    metka(p, "Работает с ", 8, 8);
    EditData3 = kontrol<TDateTimePicker>(p, 84, 8, 100);
    metka(p, "Вид работы", 196, 8);
    ComboBox2 =
        spisok(p, 272, 8, 180, csDropDownList, {"Постоянный сотрудник", "Внешний совместитель"});
    Button19 = knopka(p, "История", "", 460, 6, 110, 26);
    Button19->OnClick = handler(this, &TForm2::Button19Click);
    metka(p, "Трудовой договор №", 8, 40);
    Edit18 = kontrol<TEdit>(p, 172, 40, 120);
    metka(p, "от", 300, 40);
    EditData4 = kontrol<TDateTimePicker>(p, 322, 40, 100);
    Button13 = knopka(p, "Уволить", "", 460, 38, 110, 26);
    Button13->OnClick = handler(this, &TForm2::Button13Click);
    metka(p, "Приложение к договору №", 8, 68);
    Edit19 = kontrol<TEdit>(p, 172, 68, 120);
    metka(p, "от", 300, 68);
    EditData5 = kontrol<TDateTimePicker>(p, 322, 68, 100);

    auto stazh = [p](const char* nadpis, int top, TEdit*& let, TEdit*& mes, TEdit*& dn) {
        metka(p, nadpis, 8, top);
        let = kontrol<TEdit>(p, 250, top, 36);
        metka(p, "Лет", 290, top);
        mes = kontrol<TEdit>(p, 330, top, 36);
        metka(p, "Месяцев", 370, top);
        dn = kontrol<TEdit>(p, 440, top, 36);
        metka(p, "Дней", 480, top);
    };
    stazh("Общий стаж на момент приема:", 110, Edit33, Edit34, Edit35);
    stazh("Непрерывный стаж на момент приема:", 138, Edit36, Edit37, Edit38);

    Label28 = metka(p, "Уволен", 8, 180);
    EditData7 = kontrol<TDateTimePicker>(p, 172, 180, 100);
    Label31 = metka(p, "Причина", 8, 208);
    Edit10 = kontrol<TEdit>(p, 172, 208, 384);
    LabelUvol = metka(p, "LU", 8, 240);
    LabelUvol->setVisible(false);

    GroupBox5 = kontrol<TGroupBox>(p, 0, 35, 577, 270);
    GroupBox5->setCaption("История кадровых изменений");
    StringGrid2 = kontrol<TStringGrid>(GroupBox5, 6, 18, 565, 246);
    GroupBox5->setVisible(false);
}

void TForm2::postroenieDopolnitelnyhPolej()
{
    StringGrid4 = kontrol<TStringGrid>(Dopolnitelno, 4, 4, 569, 300);
    StringGrid4->setFixedCols(0);
    StringGrid4->setColCount(2);
    StringGrid4->setRowCount(2);
    StringGrid4->setOptions(goColSizing | goEditing);
}
