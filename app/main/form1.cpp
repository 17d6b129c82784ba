// The main window's layout: menu, tool bar, list, preview panel and status bar.
#include "app/main/form1.h"

// The tool bar's pictures, as XPM arrays compiled into the program.
#include "app/main/icons/add_employee.xpm"
#include "app/main/icons/all_employees.xpm"
#include "app/main/icons/choose_columns.xpm"
#include "app/main/icons/delete_record.xpm"
#include "app/main/icons/employee_card.xpm"
#include "app/main/icons/filter.xpm"
#include "app/main/icons/print_list.xpm"
#include "app/main/icons/search.xpm"
#include "app/main/icons/settings.xpm"
#include "app/main/icons/sort.xpm"

namespace {

// The preview panel's width, from which its inner layout follows: the photo's left edge (241 -
// 105) / 2 = 68 centres it, and the texts and buttons are 241 - 16 = 225 wide, leaving 8 pixels on
// each side.
constexpr int kShirinaPaneli = 241;

}  // namespace

// The builders all run before the start-up, so that FormCreate finds the menu, tool bar, status
// bar, panel and list it fills.
TForm1::TForm1(app::Sostojanie& s) : sost(s), mestoOkna_(s.okna.Form1, this)
{
    setName("Form1");
    setCaption("Korvel (релиз 1.0.9)");
    SetBounds(242, 135, 708, 564);  // design bounds, kept when the start-up fails
    postroenieMenu();
    postroeniePaneliInstrumentov();
    StatusBar = new TStatusBar(this);
    StatusBar->setHeight(19);
    postroeniePaneliProsmotra();
    postroenieSpiska();
    // The close handler is in place before the start-up runs.
    OnClose = handler(this, &TForm1::FormClose);
    runGuarded([this] { FormCreate(this); });
}

void TForm1::postroenieMenu()
{
    MainMenu1 = new TMainMenu(this);
    // Items show in the order added, not by their names: N1_6, N1_7, then N1_5.
    TMenuItem* menu = MainMenu1->Items();

    N1 = menu->Add("Перечень");
    N1_10 = N1->Add("Показать данные сотрудника", handler(this, &TForm1::N1_10Click));
    N1->AddSeparator();
    N1_1 = N1->Add("Поиск", handler(this, &TForm1::N1_1Click));
    N1_2 = N1->Add("Сортировка", handler(this, &TForm1::N1_2Click));
    N1_3 = N1->Add("Фильтр", handler(this, &TForm1::N1_3Click));
    N1->AddSeparator();
    N1_6 = N1->Add("Показать работающих", handler(this, &TForm1::N1_6Click));
    N1_7 = N1->Add("Показать НЕ работающих", handler(this, &TForm1::N1_7Click));
    N1_5 = N1->Add("Показать всех", handler(this, &TForm1::N1_5Click));
    N1->AddSeparator();
    N1_4 = N1->Add("Новый сотрудник", handler(this, &TForm1::N1_4Click));
    N1->AddSeparator();
    N1_8 = N1->Add("Потоковый ввод данных", handler(this, &TForm1::N1_8Click));
    N1->AddSeparator();
    N1_9 = N1->Add("Удалить запись", handler(this, &TForm1::N1_9Click));

    N6 = menu->Add("Кадровые приказы");
    N6_1 = N6->Add("На одного сотрудника", handler(this, &TForm1::N6_1Click));
    N6_2 = N6->Add("На нескольких сотрудников", handler(this, &TForm1::N6_2Click));
    // Built with their handlers but hidden at start, like N2_6 and N2_2 below.
    N6_2->setVisible(false);
    N6_3 = N6->Add("Табель", handler(this, &TForm1::N6_3Click));
    N6_3->setVisible(false);
    N6->AddSeparator();
    N6_4 = N6->Add("Журнал документов", handler(this, &TForm1::N6_4Click));

    N7 = menu->Add("Документы по зарплате");
    N7->setVisible(false);  // the payroll clerk's menu; the interface is the officer's until set
    N7_1 = N7->Add("Начисление/удержание");
    N7_2 = N7->Add("Расчет отклонения", handler(this, &TForm1::N7_2Click));
    N7->AddSeparator();
    N7_3 = N7->Add("Журнал документов");

    N5 = menu->Add("Документы и отчеты");
    // N5 has a handler of its own beside its items, run on each opening of the menu; N5_1 is its
    // only fixed item.
    N5->OnClick = handler(this, &TForm1::N5Click);
    N5_1 = N5->Add("Печать перечня", handler(this, &TForm1::N5_1Click));
    N5->AddSeparator();  // the template items follow this line

    N2 = menu->Add("Настройки");
    N2_1 = N2->Add("Параметры программы", handler(this, &TForm1::N2_1Click));
    // N2_10 is a submenu holding the two directory items, N2_3 and N2_4.
    N2_10 = N2->Add("Справочники");
    N2_3 = N2_10->Add("Справочник отделов", handler(this, &TForm1::N2_3Click));
    N2_4 = N2_10->Add("Справочник должностей", handler(this, &TForm1::N2_4Click));
    N2->AddSeparator();
    N2_8 = N2->Add("Вид");
    N2_7 = N2_8->Add("Выбор колонок", handler(this, &TForm1::N2_7Click));
    // The panel stands shown until the view line says otherwise; the item names the opposite.
    N2_9 = N2_8->Add("Убрать панель предпросмотра", handler(this, &TForm1::N2_9Click));
    N2->AddSeparator();
    N2_5 = N2->Add("Архивировать", handler(this, &TForm1::N2_5Click));
    N2_6 = N2->Add("Разархивировать", handler(this, &TForm1::N2_6Click));
    N2_6->setVisible(false);
    N2->AddSeparator();
    N2_2 = N2->Add("Перевести DOS->WIN", handler(this, &TForm1::N2_2Click));
    N2_2->setVisible(false);

    N3 = menu->Add("Помощь");
    N3_2 = N3->Add("Справка", handler(this, &TForm1::N3_2Click));
    N3_1 = N3->Add("О программе", handler(this, &TForm1::N3_1Click));

    // "Выход" is a top-level item with its own handler rather than a submenu.
    N4 = menu->Add("Выход", handler(this, &TForm1::N4Click));
}

void TForm1::postroeniePaneliInstrumentov()
{
    ToolBar1 = new TToolBar(this);
    // Buttons are 26 pixels square in a bar 28 high; each gets an empty caption, its text as the
    // second argument, a picture from its XPM array and its handler.
    ToolBar1->setHeight(28);
    ToolBar1->setButtonWidth(26);
    ToolBar1->setButtonHeight(26);
    SpeedButton1 = addToolButton(ToolBar1, "", "Показать данные сотрудника");
    SpeedButton1->Glyph().LoadFromXpm(employee_card_xpm);
    SpeedButton1->OnClick = handler(this, &TForm1::SpeedButton1Click);
    // The gaps of 8, 24, 32 and 26 pixels split the buttons into groups: card; search, sort and
    // filter; all employees; add; delete; print; columns and settings.
    ToolBar1->AddGap(8);
    SpeedButton2 = addToolButton(ToolBar1, "", "Поиск");
    SpeedButton2->Glyph().LoadFromXpm(search_xpm);
    SpeedButton2->OnClick = handler(this, &TForm1::SpeedButton2Click);
    SpeedButton3 = addToolButton(ToolBar1, "", "Сортировка");
    SpeedButton3->Glyph().LoadFromXpm(sort_xpm);
    SpeedButton3->OnClick = handler(this, &TForm1::SpeedButton3Click);
    SpeedButton4 = addToolButton(ToolBar1, "", "Фильтр");
    SpeedButton4->Glyph().LoadFromXpm(filter_xpm);
    SpeedButton4->OnClick = handler(this, &TForm1::SpeedButton4Click);
    ToolBar1->AddGap(8);
    // Buttons line up in the order added, so SpeedButton7 follows SpeedButton4 and SpeedButton6
    // comes before SpeedButton5.
    SpeedButton7 = addToolButton(ToolBar1, "", "Показать всех сотрудников");
    SpeedButton7->Glyph().LoadFromXpm(all_employees_xpm);
    SpeedButton7->OnClick = handler(this, &TForm1::SpeedButton7Click);
    ToolBar1->AddGap(24);
    SpeedButton8 = addToolButton(ToolBar1, "", "Добавить нового сотрудника");
    SpeedButton8->Glyph().LoadFromXpm(add_employee_xpm);
    SpeedButton8->OnClick = handler(this, &TForm1::SpeedButton8Click);
    ToolBar1->AddGap(8);
    SpeedButton9 = addToolButton(ToolBar1, "", "Удалить запись из базы");
    SpeedButton9->Glyph().LoadFromXpm(delete_record_xpm);
    SpeedButton9->OnClick = handler(this, &TForm1::SpeedButton9Click);
    ToolBar1->AddGap(32);
    SpeedButton10 = addToolButton(ToolBar1, "", "Печать перечня сотрудников");
    SpeedButton10->Glyph().LoadFromXpm(print_list_xpm);
    SpeedButton10->OnClick = handler(this, &TForm1::SpeedButton10Click);
    ToolBar1->AddGap(26);
    SpeedButton6 = addToolButton(ToolBar1, "", "Выбор колонок");
    SpeedButton6->Glyph().LoadFromXpm(choose_columns_xpm);
    SpeedButton6->OnClick = handler(this, &TForm1::SpeedButton6Click);
    ToolBar1->AddGap(8);
    SpeedButton5 = addToolButton(ToolBar1, "", "Настройки");
    SpeedButton5->Glyph().LoadFromXpm(settings_xpm);
    SpeedButton5->OnClick = handler(this, &TForm1::SpeedButton5Click);
    ToolBar1->arrange();
}

void TForm1::postroeniePaneliProsmotra()
{
    Panel1 = new TPanel(this);
    // Right-aligned, the panel keeps its 241-pixel width while the client-aligned grid takes what
    // is left.
    Panel1->setAlign(alRight);
    Panel1->setWidth(kShirinaPaneli);

    SpeedButton14 = place<TSpeedButton>(Panel1, "->", {2, 2, 23, 22});
    SpeedButton14->setFlat(true);
    SpeedButton14->OnClick = handler(this, &TForm1::SpeedButton14Click);

    // The photo box is 105 by 145 at x = 68, with the picture stretched and centred inside it.
    Foto1 = place<TImage>(Panel1, {(kShirinaPaneli - 105) / 2, 28, 105, 145});
    Foto1->setStretch(true);
    Foto1->setCenter(true);

    const int shirinaTeksta = kShirinaPaneli - 16;
    StaticText1 = place<TStaticText>(Panel1, {8, 184, shirinaTeksta, 36});
    StaticText1->setWordWrap(true);
    StaticText1->Font().setBold(true);
    TStaticText** teksty[] = {&StaticText2, &StaticText3, &StaticText4};
    // Each further text sits 42 below the last, its height of 36 plus a 6-pixel gap: StaticText2
    // at 226, StaticText3 at 268, StaticText4 at 310.
    int verh = 226;
    for (TStaticText** t : teksty) {
        *t = new TStaticText(Panel1);
        (*t)->SetBounds(8, verh, shirinaTeksta, 36);
        (*t)->setWordWrap(true);
        verh += 42;
    }

    // The buttons are placed from the client height as it stands now; their bottom anchors keep
    // those distances when the panel is resized. Button1 ends 44 above the bottom and Button2 10
    // above it, 6 apart.
    const int niz = Panel1->ClientHeight();
    Button1 = place<TButton>(Panel1, "Новый сотрудник", {8, niz - 72, shirinaTeksta, 28});
    Button1->setAnchors(akLeft | akBottom);
    Button1->OnClick = handler(this, &TForm1::Button1Click);
    Button2 = place<TButton>(Panel1, "Удалить запись", {8, niz - 38, shirinaTeksta, 28});
    Button2->setAnchors(akLeft | akBottom);
    Button2->OnClick = handler(this, &TForm1::Button2Click);
}

void TForm1::postroenieSpiska()
{
    StringGrid1 = new TStringGrid(this);
    StringGrid1->setAlign(alClient);
    StringGrid1->setColCount(8);
    // Column 0 is the fixed column, 10 pixels wide, and row 0 the fixed header row.
    StringGrid1->setRowCount(5);
    StringGrid1->setFixedCols(1);
    StringGrid1->setFixedRows(1);
    StringGrid1->setDefaultRowHeight(18);
    StringGrid1->setColWidths(0, 10);
    // goRowSelect highlights whole rows, as the list's row selection needs; goColSizing lets the
    // user drag column widths.
    StringGrid1->setOptions(goRowSelect | goColSizing);
    // Selecting a row runs StringGrid1SelectCell, which vyborStroki also runs for a row chosen in
    // code.
    StringGrid1->OnSelectCell = handler(this, &TForm1::StringGrid1SelectCell);
    StringGrid1->OnDrawCell = handler(this, &TForm1::StringGrid1DrawCell);
    StringGrid1->OnDblClick = handler(this, &TForm1::StringGrid1DblClick);
    StringGrid1->OnKeyPress = handler(this, &TForm1::StringGrid1KeyPress);
}
