#pragma once
// The service window: one window hosting the panels of the list services and the settings. Every
// opening shows its own panel alone, sized to it; closing hides them all. Its methods are defined
// across app/service (hosting and About, search and sort, the filter boxes, the apply).
#include "app/model/otkat.h"
#include "app/model/sostojanie.h"
#include "app/service/filtr.h"
#include "app/service/massovoe.h"
#include "app/service/spravochnik.h"
#include "platform/vcl/vcl.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class TForm3 : public TForm {
public:
    explicit TForm3(app::Sostojanie& s);

    app::Sostojanie& sost;

    // Search.
    TPanel* PanelPoisk;
    TLabel* Label1;
    TEdit* Edit1;
    TButton* Button1;
    // Sort.
    TPanel* PanelSort;
    TLabel* Label2;
    TComboBox* ComboBox1;
    TRadioButton *RadioButton1, *RadioButton2;
    TButton* Button2;
    // Filters: three boxes of the same controls, then the apply and the cancel.
    TPanel* PanelFiltr;
    TGroupBox *FiltrBox1, *FiltrBox2, *FiltrBox3;
    TLabel *Label3, *Label13, *Label15;  // "Выберите поле для задания фильтра"
    TLabel *Label4, *Label14, *Label16;  // "Задайте значение для фильтра"
    TComboBox *ComboBox2, *ComboBox5, *ComboBox7;  // field lists
    TEdit *Edit2, *Edit10, *Edit11;
    TComboBox *ComboBox3, *ComboBox6, *ComboBox8;          // value drop-downs
    TRadioGroup *RadioGroup3, *RadioGroup5, *RadioGroup7;  // radio pairs
    TRadioGroup *RadioGroup4, *RadioGroup6, *RadioGroup8;  // operators
    TDateTimePicker *FiltrData1, *FiltrData2, *FiltrData3;
    TCheckListBox *CheckListBoxSemja1, *CheckListBoxSemja2, *CheckListBoxSemja3;
    TButton *Button14, *Button19, *Button20;  // "..." of the position picker
    TButton* Button3;                         // "Отфильтровать!"
    TButton* Button9;                         // "Отменить фильтры"
    // About.
    TPanel* PanelAbout;
    TMemo* AboutMemo;
    TButton* AboutButton;

    // The criterion sets of the three boxes.
    std::array<app::NaborKriteriev, 3> filtrZnach{};

    // Hosting: hides every panel, sizes the client area to this one and shows it at the top-left
    // corner; then the opener fills it and calls pokazOkna with its caption.
    void razmeshcheniePaneli(TPanel* panel);
    void pokazOkna(const std::string& zagolovok);

    void FormClose(TObject* Sender, TCloseAction& Action);
    void AboutButtonClick(TObject* Sender);

    // Search and sort.
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    // Builds the code list of the list's rows sorted by the texts of one column (1 and up; 0 the
    // marker column) and stores it in the code list; the list is not refilled.
    void sortirovkaSpiska(const TStringGrid& spisok, int kolonka, bool poVozrastaniju);
    // Fills the sort column list from the list's captions as they are now, keeping the choice
    // while it still names a column.
    void zapolnenieKolonokSortirovki();
    void Edit1KeyPress(TObject* Sender, char& Key);
    void ComboBox1KeyPress(TObject* Sender, char& Key);
    void RadioButton1KeyPress(TObject* Sender, char& Key);
    void RadioButton2KeyPress(TObject* Sender, char& Key);

    // Filter boxes.
    void zapolnenieSpiskovPolej();
    void ComboBox2Change(TObject* Sender);
    void ComboBox5Change(TObject* Sender);
    void ComboBox7Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Edit10Change(TObject* Sender);
    void Edit11Change(TObject* Sender);
    void ComboBox3Change(TObject* Sender);
    void ComboBox6Change(TObject* Sender);
    void ComboBox8Change(TObject* Sender);
    void RadioGroup3Click(TObject* Sender);
    void RadioGroup5Click(TObject* Sender);
    void RadioGroup7Click(TObject* Sender);
    void CheckListBoxSemja1ClickCheck(TObject* Sender);
    void CheckListBoxSemja2ClickCheck(TObject* Sender);
    void CheckListBoxSemja3ClickCheck(TObject* Sender);
    void RadioGroup4Click(TObject* Sender);
    void RadioGroup6Click(TObject* Sender);
    void RadioGroup8Click(TObject* Sender);
    void FiltrData1Change(TObject* Sender);
    void FiltrData2Change(TObject* Sender);
    void FiltrData3Change(TObject* Sender);
    void ComboBox2KeyPress(TObject* Sender, char& Key);
    void Edit2KeyPress(TObject* Sender, char& Key);
    // Apply and cancel.
    void Button3Click(TObject* Sender);
    void Button9Click(TObject* Sender);

    // Reference books and the position picker.
    TPanel* PanelSprav;
    TToolBar* ToolBarSprav;
    TSpeedButton *SpeedButton1, *SpeedButton2;  // add, delete
    TTabControl* TabControl1;
    TStringGrid* StringGrid1;
    TButton* Button10;  // "О К"
    TButton* Button11;  // "Отмена"
    // The grid row last selected.
    int strokaSprav = 0;
    // Opens the panel in a mode, replacing the panel shown: a filter picker names its box (0..2),
    // the card's picker the employee the card shows (the choice is written for that employee).
    void otkrytieSpravochnika(app::RezhimSpravochnika rezhim, int oknoFiltra = 0,
                              std::optional<int32_t> kodKarty = std::nullopt);
    // What the panel is open for now (Net while it is not shown).
    app::RezhimSpravochnika rezhimSpravochnika() const;
    void StringGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid1SetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
    void StringGrid1DblClick(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void Button10Click(TObject* Sender);
    void Button11Click(TObject* Sender);
    // The "..." of the filter boxes.
    void Button14Click(TObject* Sender);
    void Button19Click(TObject* Sender);
    void Button20Click(TObject* Sender);

    // Column choice.
    TPanel* PanelStolb;
    TLabel* LabelStolb;
    TCheckListBox* CheckListBox1;
    TButton* Button15;  // "О К"
    TButton* Button16;  // "Отмена"
    // Fills the check list from the column list, taken afresh from Stolb.
    void zapolnenieStolbcov();
    void CheckListBox1ClickCheck(TObject* Sender);
    void Button15Click(TObject* Sender);
    void Button16Click(TObject* Sender);
    // The ticks go into the column list and Stolb as they are clicked; taken at the opening,
    // they are put back by "Отмена", the close box or another panel, and the OK's write
    // confirms them.
    app::Otkat otkatStolbcov_;

    // Bulk change of one column for the listed employees.
    TPanel* PanelObrab;
    TStringGrid* ValueList;  // name, value, and for a coded column the hidden code
    TComboBox* ComboBox4;    // the column choice, over the value column's header
    TComboBox* ValueComboBox;
    TDateTimePicker* ValueData;
    TLabel* LabelObrab;
    TDateTimePicker* DataIzm;  // the date of change
    TButton* Button21;         // "Заполнить"
    TButton* Button17;         // "O K"
    TButton* Button18;         // "Отмена"
    // The value list's row whose cell was selected last.
    int strokaObrab = 0;
    // Empties the value list, lists the employees the main list shows and offers the columns.
    void zapolnenieObrabotki();
    void ComboBox4Change(TObject* Sender);
    void ValueListSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void ValueListClick(TObject* Sender);
    void ValueListKeyPress(TObject* Sender, char& Key);
    void ValueComboBoxChange(TObject* Sender);
    void ValueDataChange(TObject* Sender);
    void Button21Click(TObject* Sender);
    void Button17Click(TObject* Sender);
    void Button18Click(TObject* Sender);

    // Settings: four tabs and the OK and Cancel below them.
    TPanel* PanelNastr;
    TPageControl* PageControl1;
    TTabSheet *ObschList, *KonstList, *PechatList, *InterfaceList;
    // "Общие".
    TLabel* Label5;
    TEdit* Edit3;  // main table path
    TButton* Button6;
    TRadioGroup* RadioGroup10;  // the interface, carried through the OK; never shown
    TRadioGroup* RadioGroup2;   // preview panel
    TRadioGroup* RadioGroup9;   // how the card picks a position
    TLabel* Label8;
    TSpinEdit* SpinEdit1;  // number of additional fields
    // "Константы".
    TStringGrid* StringGrid3;
    TComboBox* ComboBox9;  // employees for a person constant
    // "Печать".
    TLabel *Label6, *Label7;
    TEdit *Edit4, *Edit5;  // templates folder, output folder
    TButton *Button12, *Button8;
    TSpeedButton *SpeedButton5, *SpeedButton6;  // add, delete a template row
    TStringGrid* StringGrid4;
    TButton* Button7;          // "..." of a template's path
    TRadioGroup* RadioGroup1;  // "Сохранять распечатанные документы?"
    // "Интерфейс".
    TSpeedButton *SpeedButton3, *SpeedButton4;  // add, delete a list column
    TStringGrid* StringGrid2;
    // "О К", "Отмена".
    TButton *Button4, *Button5;
    TOpenDialog OpenDialog1;
    // The grid rows last selected on the three tabs (0 until a row is selected in this run).
    int strokaKonst = 0;
    int strokaPechat = 0;
    int strokaStolb = 0;

    // Fills every tab from the shared state and shows the panel.
    void otkrytieNastroek();
    void RadioGroup10Click(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button12Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void StringGrid3SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid3SetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
    void StringGrid3Click(TObject* Sender);
    void StringGrid3KeyPress(TObject* Sender, char& Key);
    void ComboBox9Change(TObject* Sender);
    void StringGrid4SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid4SetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
    void StringGrid4Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void StringGrid2SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid2SetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);

private:
    // The controls of one filter box, so that the three boxes share their handlers.
    struct KontrolyOkna {
        TGroupBox* box;
        TLabel* vyborPolja;
        TLabel* znachenie;
        TComboBox* polja;
        TEdit* tekst;
        TComboBox* spisok;
        TRadioGroup* para;
        TRadioGroup* sposob;
        TDateTimePicker* data;
        TCheckListBox* semja;
        TButton* dolzhnosti;
    };

    void postroeniePoiska();
    void postroenieSortirovki();
    void postroenieFiltra();
    KontrolyOkna postroenieOknaFiltra(int nomer, int verh);
    void postroenieOProgramme();
    void postroenieSpravochnika();
    void postroenieStolbcov();
    void postroenieObrabotki();
    // Lays the list or the date picker over the value cell of the row, bound to that row.
    void otkrytieRedaktoraObrabotki(int stroka);
    // The list or date picker laid over the value cell of the grid's current row, or nullptr.
    TControl* redaktorTekushchejStroki() const;
    void skrytieRedaktorovObrabotki();
    // Fills the grid from the mode's table with the mode's headers.
    void pokazSpravochnika();
    // The choice of a picker: record `zapis` of dolzh goes where the mode says.
    void vyborDolzhnosti(int32_t zapis);
    // The Enter and Esc keys of the search, sort and filter panels.
    void klavishaPaneli(char& Key, TButton* knopka);

    // The box's handlers.
    void vyborPolja(int okno);
    void sohranenieKriterija(int okno, const std::string& kriterij);
    void izmenenieTeksta(int okno);
    void izmenenieSpiska(int okno);
    void vyborPary(int okno);
    void izmenenieSemji(int okno);
    void izmenenieDaty(int okno);
    // Hides the second label and the value controls of a box.
    void skrytieZnachenij(int okno);
    // What the boxes hold, for the apply.
    std::array<app::OknoFiltra, 3> okna() const;
    // Refills the main list from the code list.
    void obnovlenieSpiska();

    app::MestoOkna<TForm3> mestoOkna_;
    std::vector<TPanel*> paneli_;
    std::array<KontrolyOkna, 3> okna_{};
    // The code of row 1 when the last search found row 1, so that the next one moves on.
    std::optional<std::string> najdenaStroka1_;
    // The reference panel's mode, set by each opener, and the filter box of a filter picker.
    app::RezhimSpravochnika rezhimSpravochnika_ = app::RezhimSpravochnika::Net;
    int oknoFiltraSpravochnika_ = 0;
    // The card's employee when the card's picker was opened.
    std::optional<int32_t> kodKartyVybora_;
    // The bulk change: the column chosen in this opening, its drop-down list, the code of each
    // row (row n at index n; taken when the panel was filled) and the row the in-cell editor
    // shown was laid over.
    std::optional<app::Stolbec_otobrazhenija> stolbecObrab_;
    std::optional<app::SpisokKolonki> spisokObrab_;
    std::vector<std::string> kodyObrab_;
    int strokaRedaktoraObrab_ = 0;

    // Settings.
    void postroenieNastroek();
    void postroenieObschego();
    void postroenieKonstant();
    void postroeniePechati();
    void postroenieInterfejsa();
    // Fill each grid from its table and lay out its columns; the template grid keeps its fourth
    // column shown when `skrytPrim` is false (after an add or a delete).
    void zapolnenieKonstant();
    void zapolneniePechati(bool skrytPrim);
    void zapolnenieStolbcovNastroek();
    // What the grids typed into the shared tables while the settings were open, taken at the
    // opening: put back by "Отмена", the close box or another panel; the OK confirms it.
    app::Otkat otkatNastroek_;
    // Raises for a value typed into the settings grids that the OK must not write: a width that
    // is no integer or outside its range, a constant its field cannot hold whole.
    void proverkaVvodaNastroek() const;
    // Puts it back, when held, and shows the tables so in the grids.
    void otmenaNastroek();
    // Whether the employee list lies over the value cell of the constants grid's current row.
    bool spisokLicTekushchejStroki() const;
    // The folder chooser of a folder edit: the folder of the file the user picks, with its "/".
    void vyborPapki(TEdit* edit);
    // The row the employee list over a person constant and the path button were laid over for,
    // and the employees' codes behind the list's items, in item order.
    int strokaSpiskaLic_ = 0;
    int strokaKnopkiPuti_ = 0;
    std::vector<int32_t> kodyLic_;
};
