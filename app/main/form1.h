#pragma once
// The main window: the employee list with its preview panel, the main menu and the tool bar, the
// start-up and the exit. Its methods are defined across app/main (start-up, list, commands, menu)
// and, for printing, app/printing.
#include "app/main/spisok.h"
#include "app/model/indeks_kodov.h"
#include "app/model/sostojanie.h"
#include "platform/vcl/vcl.h"

#include <cstdint>
#include <string>
#include <vector>

class TForm1 : public TForm {
public:
    // Builds the window and runs the start-up (FormCreate) in the guard.
    explicit TForm1(app::Sostojanie& s);

    app::Sostojanie& sost;

private:
    app::MestoOkna<TForm1> mestoOkna_;

public:
    TMainMenu* MainMenu1;
    TMenuItem *N1, *N1_10, *N1_1, *N1_2, *N1_3, *N1_6, *N1_7, *N1_5, *N1_4, *N1_8, *N1_9;
    TMenuItem *N6, *N6_1, *N6_2, *N6_3, *N6_4;
    TMenuItem *N7, *N7_1, *N7_2, *N7_3;
    TMenuItem *N5, *N5_1;
    TMenuItem *N2, *N2_1, *N2_10, *N2_3, *N2_4, *N2_8, *N2_7, *N2_9, *N2_5, *N2_6, *N2_2;
    TMenuItem *N3, *N3_2, *N3_1;
    TMenuItem* N4;

    TToolBar* ToolBar1;
    TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton7,
        *SpeedButton8, *SpeedButton9, *SpeedButton10, *SpeedButton6, *SpeedButton5;

    TStatusBar* StatusBar;
    TStringGrid* StringGrid1;

    TPanel* Panel1;
    TImage* Foto1;
    TStaticText *StaticText1, *StaticText2, *StaticText3, *StaticText4;
    TButton *Button1, *Button2;
    TSpeedButton* SpeedButton14;

    // Start-up and exit.
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // The interface switch (start-up and the settings' OK): 0 the personnel officer's, any other
    // value the payroll clerk's.
    void ustanovkaInterfejsa(int interfejs);
    // Shows or hides the preview panel; the menu item always names the opposite.
    void pokazPaneliProsmotra(bool pokazat);

    // The list.
    void zapolnenieOsnovnojTablitsy(const std::string& spisok);
    void StringGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid1DrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void StringGrid1DblClick(TObject* Sender);
    void StringGrid1KeyPress(TObject* Sender, char& Key);
    // The marker colour of a list row, from the main table as it stands now: red for a dismissed
    // employee, the button face otherwise.
    TColor cvetMarkera(int ARow);
    // The one rule for every refill of the list after the start-up ("Показать всех", the deletion,
    // the code-page conversion, and the service window's sort, filters, settings, column choice
    // and bulk change): the list is filled from the code list; the current employee stays current
    // when he is still in the main table and the new list shows his code, and his row (the one
    // highlighted before when it still shows him, else the first that does) becomes the
    // highlighted one; otherwise the employee in the highlighted row (its number cut to the new
    // last row) becomes the current one. Either way the highlighted row, the preview panel, the
    // status bar and the current employee agree. A main table without records hides the list and
    // leaves no current employee. Call it instead of zapolnenieOsnovnojTablitsy after the tables
    // or the code list changed.
    void perezapolnenieSpiska(const std::string& spisok);
    // After the tables were read anew: a card left open still shows, and its save would write
    // back, the values from before. It is loaded anew when it shows the current employee and
    // closed when it shows another one.
    void obnovlenieKarty();
    // The list row that shows the employee code: the preferred row when it does, else the first
    // that does; 0 when none does (and always in the payroll clerk's unfilled list).
    int strokaKoda(int32_t kod, int predpochtitelnaja) const;
    // Runs the row selection for that row, as the list does when the user selects it.
    void vyborStroki(int ARow);
    // The code shown in a list row (1-based), or nothing for a row beyond the list's codes.
    const std::string* kodStroki(int ARow) const;

    // Main menu: "Перечень".
    void N1_10Click(TObject* Sender);
    void N1_1Click(TObject* Sender);
    void N1_2Click(TObject* Sender);
    void N1_3Click(TObject* Sender);
    void N1_6Click(TObject* Sender);
    void N1_7Click(TObject* Sender);
    void N1_5Click(TObject* Sender);
    void N1_4Click(TObject* Sender);
    void N1_8Click(TObject* Sender);
    void N1_9Click(TObject* Sender);
    // "Кадровые приказы", "Документы по зарплате".
    void N6_1Click(TObject* Sender);
    void N6_2Click(TObject* Sender);
    void N6_3Click(TObject* Sender);
    void N6_4Click(TObject* Sender);
    void N7_2Click(TObject* Sender);
    // The card engine: fills the template for the current employee, saves and shows it; the
    // extra text goes in place of "<DALEE>".
    void pechat(const std::string& putShablona, const std::string& dopTekst);
    // "Документы и отчеты" (on every opening) and "Печать перечня".
    void N5Click(TObject* Sender);
    // A template item of N5: prints the Pechat record whose number is the item's Tag.
    void N5ShablonClick(TObject* Sender);
    void N5_1Click(TObject* Sender);
    // "Настройки".
    void N2_1Click(TObject* Sender);
    void N2_3Click(TObject* Sender);
    void N2_4Click(TObject* Sender);
    void N2_7Click(TObject* Sender);
    void N2_9Click(TObject* Sender);
    void N2_5Click(TObject* Sender);
    void N2_6Click(TObject* Sender);
    void N2_2Click(TObject* Sender);
    // "Помощь", "Выход".
    void N3_2Click(TObject* Sender);
    void N3_1Click(TObject* Sender);
    void N4Click(TObject* Sender);

    // Tool bar and preview-panel buttons: each clicks its menu item.
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void SpeedButton8Click(TObject* Sender);
    void SpeedButton9Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void SpeedButton14Click(TObject* Sender);

private:
    void postroenieMenu();
    void postroeniePaneliInstrumentov();
    void postroenieSpiska();
    void postroeniePaneliProsmotra();
    // The preview panel's texts and photo for the current main record.
    void zapolneniePaneliProsmotra();
    // First main record of the code, through the main table's index of its codes.
    int32_t zapisOsnovyDljaMarkera(const std::string& kod);

    // The list's codes as of the last fill ("-1" expanded), read by the marker and the selection.
    std::vector<std::string> kodySpiska_;
    // The cells of the last fill, whose memory the next fill takes again.
    app::YachejkiSpiska yachejkiSpiska_;
};
