#pragma once
// The employee card: one employee's data on four pages, shown from the shared tables, saved back
// into them and written to disk. Its methods are defined across app/card: the frame and the
// pages (form2.cpp), the show and the small handlers (form2_pokaz.cpp), the save, the cancel, the
// dismissal and the list of fields it shows and saves (form2_sohranenie.cpp), the menus of
// templates and order types (form2_menju.cpp).
#include "app/card/karta.h"
#include "app/card/redaktor_zapisej.h"
#include "app/model/privjazka.h"
#include "app/model/sostojanie.h"
#include "platform/vcl/vcl.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TForm2 : public TForm {
public:
    explicit TForm2(app::Sostojanie& s);

    app::Sostojanie& sost;

private:
    app::MestoOkna<TForm2> mestoOkna_;

public:
    // Window level.
    TPageControl* PageControl1;
    TTabSheet *OsnovnList, *DopList, *KadrList, *Dopolnitelno;
    TDateTimePicker* SegodnjaData;
    TButton *Button2, *Button3, *Button1, *Button5;
    TProgressBar* ProgressBarPech;
    TButton *ButPechat, *ButKadr;
    TPopupMenu PopupMenu;
    TOpenPictureDialog OpenPictureDialog1;

    // Page "Основные параметры".
    TEdit* Edit22;
    TCheckBox* CheckBox1;
    TEdit* Edit1;
    TSpeedButton* Button6;
    TGroupBox* GroupBox3;
    TEdit *Edit16, *Edit17;
    TEdit* Edit2;
    TComboBox* ComboBox6;
    TButton* Button4;
    TComboBox* ComboBox1;
    // Shown beside a list whose stored reference record is gone (the list then has no choice).
    TLabel *LabelDolzhnostUdalena, *LabelOtdelUdalen;
    TEdit *Edit3, *Edit12, *Edit13;
    TRadioGroup* RadioGroup1;
    TImage* Foto2;
    TStaticText* FotoNet;
    TGroupBox* GroupBox1;
    TEdit* Edit5;
    TDateTimePicker* EditData1;
    TEdit* Edit9;
    TDateTimePicker* EditData2;
    TEdit *Edit4, *Edit8;
    TCheckBox* CheckBox2;
    TDateTimePicker* EditData8;
    TEdit *Edit6, *Edit7;

    // Page "Дополнительные сведения".
    TStringGrid* StringGrid1;
    TButton *Button7, *Button8, *Button9;
    TGroupBox* GroupBox4;
    TPanel* PanelObraz;
    TRadioGroup* RadioGroup3;
    TStringGrid* StringGrid3;
    TButton *Button14, *Button15, *Button16;
    TGroupBox* GroupBox2;
    TEdit *Edit25, *Edit26;
    TCheckBox* CheckBox3;
    TGroupBox* GroupBox6;
    TEdit* Edit27;
    TComboBox *ComboBox4, *ComboBox5;
    TEdit *Edit30, *Edit31, *Edit32;

    // Page "Кадровые сведения".
    TDateTimePicker* EditData3;
    TComboBox* ComboBox2;
    TEdit* Edit18;
    TDateTimePicker* EditData4;
    TEdit* Edit19;
    TDateTimePicker* EditData5;
    TButton *Button13, *Button19;
    TGroupBox* GroupBox5;
    TStringGrid* StringGrid2;
    TEdit *Edit33, *Edit34, *Edit35, *Edit36, *Edit37, *Edit38;
    TLabel* Label28;
    TDateTimePicker* EditData7;
    TLabel* Label31;
    TEdit* Edit10;
    TLabel* LabelUvol;

    // Page "Дополнительно".
    TStringGrid* StringGrid4;

    // Full path of the employee's photo; empty for none. Set by every show, written by the save.
    std::string putFoto;

    // Shows the card for the current employee: a hidden card loads it; a card already shown for
    // another employee, or shown before "Новый сотрудник" made the current one, loads it anew.
    void pokazKarty();
    // The code of the employee the card shows (bound when it was loaded), if any.
    std::optional<int32_t> kodKarty() const { return kod_; }
    // New-employee mode: the caption the main window's "Новый сотрудник" sets.
    bool novyjSotrudnik() const;

    // Handlers of the window and of single controls.
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyPress(TObject* Sender, char& Key);
    void Edit1Change(TObject* Sender);
    void Edit1Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void CheckBox3Click(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void ComboBox6Change(TObject* Sender);
    // "..." beside the position: the service window's position picker for the card's employee.
    void Button4Click(TObject* Sender);

    // Save, cancel, dismissal.
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button13Click(TObject* Sender);

    // The history panel.
    void Button19Click(TObject* Sender);

    // The family member's editor, on the page "Дополнительные сведения" (form2_semja.cpp).
    TRadioGroup* RadioGroup2;
    TEdit* Edit21;
    TLabeledEdit *LabeledEdit1, *LabeledEdit2;
    TButton* Button12;
    TCheckBox* CheckBox4;
    TDateTimePicker* EditData6;
    TLabel* LabelGodRozhdenija;
    TEdit* Edit28;
    TButton *Button10, *Button11;
    // The education editor (form2_obrazovanie.cpp).
    TEdit *Edit14, *Edit15, *Edit11, *Edit24;
    TComboBox* ComboBox3;
    TEdit *Edit20, *Edit23;
    TButton *Button17, *Button18;

    // The grids' rows (the record of each row) and the rows last selected.
    app::StrokiSotrudnika indeksSemja, indeksObraz;
    int tekStrokaSemja = 1, tekStrokaObraz = 1;

    // The family grid and the member editor.
    void zapolnenietablitsySemja();
    void StringGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid1DblClick(TObject* Sender);
    void Button7Click(TObject* Sender);
    void Button8Click(TObject* Sender);
    void Button9Click(TObject* Sender);
    void Button10Click(TObject* Sender);
    void Button11Click(TObject* Sender);
    void Button12Click(TObject* Sender);
    void CheckBox4Click(TObject* Sender);

    // The education grid and editor.
    void zapolnenietablitsyObraz();
    void StringGrid3SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid3DblClick(TObject* Sender);
    void Button14Click(TObject* Sender);
    void Button15Click(TObject* Sender);
    void Button16Click(TObject* Sender);
    void Button17Click(TObject* Sender);
    void Button18Click(TObject* Sender);

    // The history grid (form2_istorija.cpp), the photo (form2_foto.cpp), the additional fields
    // (form2_dopolnitelnye.cpp).
    void zapolnenietablitsyIstorii();
    void Foto2Click(TObject* Sender);
    void StringGrid4SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid4SetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);

    // The menus of print templates and of personnel order types, and their items' handlers.
    void Button1Click(TObject* Sender);
    void ButPechatClick(TObject* Sender);
    void Button5Click(TObject* Sender);
    void ButKadrClick(TObject* Sender);

private:
    void postroenieOkna();
    void postroenieOsnovnogo();
    void postroenieDopLista();
    void postroenieKadrovogo();
    void postroenieDopolnitelnyhPolej();
    void postroeniePrivjazok();

    // Show steps.
    void pokazDolzhnosti(const app::ZapisiSotrudnika& z);
    void pokazOtdela(const app::ZapisiSotrudnika& z);
    void pokazUvolnenija(bool uvolen);
    // The sex, the visa and the dismissal: the fields the binding list cannot show (see
    // postroeniePrivjazok); a text that is not a date is named among the errors.
    void pokazPoljaVneSpiska(const app::ZapisiSotrudnika& z, std::vector<std::string>& oshibki);
    void pokazDopolnitelnyh(const app::ZapisiSotrudnika& z);
    // The dismissed state as the card shows it (the dismissal date and reason visible).
    bool pokazanUvolennym() const { return EditData7->Visible(); }
    // What the save takes from the controls.
    app::DannyeKarty dannyeKarty() const;
    // The main record of the employee the card was loaded for; 0 when there is none.
    int32_t zapisOsnovyKarty() const;
    // Pops the card's menu up just below the button.
    void pokazMenju(TButton* knopka);

    // The fields shown and saved by one rule.
    std::vector<app::Privjazka> privjazki_;
    // Keys of the department and position lists' items (NOM of the record each item was made
    // from), in item order.
    std::vector<std::string> kljuchiOtdelov_, kljuchiDolzhnostej_;
    // The employee the card was loaded for, and whether the load found that employee.
    std::optional<int32_t> kod_;
    bool zagruzhena_ = false;
    // The employee's history as the card showed it (taken at the load, and again after each
    // save of the card's own).
    app::SnimokIstorii istorijaKarty_;

    // The editors' controls and handlers.
    void postroenieRedaktoraSemji();
    void postroenieRedaktoraObrazovanija();
    void podkljuchenieFoto();
    void podkljuchenieDopolnitelnyh();
    // In-place editing of the additional-fields grid for that cell: values only, never captions.
    void pravkaDopolnitelnyh(int col, int row);
    // One of the two editors over a table of the employee's records: its grid's rows, the row
    // selected, its panel, the record it is open for and the fill of its grid.
    struct RedaktorKarty {
        app::Tablica& tablica;
        const char* chto;  // what the table holds, in messages
        app::StrokiSotrudnika& stroki;
        int& stroka;
        TGroupBox* panel;
        app::CelRedaktora& cel;
        void (TForm2::*zapolnenie)();
    };
    RedaktorKarty redaktorSemji();
    RedaktorKarty redaktorObrazovanija();
    // The editor's table for the card's employee; raises OtkazKarty when the card shows none.
    app::RedaktorTablicy redaktor(const RedaktorKarty& r) const;
    // "и": the record of the selected row (0 when the employee has none). When the table was
    // changed elsewhere since the grid was filled, refills the grid and refuses.
    app::CelRedaktora celVybrannojStroki(const RedaktorKarty& r);
    // "-": removes the selected row's record (the same refusal), and refills the grid.
    void udalenieVybrannojStroki(const RedaktorKarty& r);
    // "Отмена": removes the record "+" appended, if the editor still holds it.
    void otmenaRedaktora(const RedaktorKarty& r);
    void otkrytieRedaktoraSemji(const char* zagolovok);
    void zakrytieRedaktoraSemji();
    void otkrytieRedaktoraObrazovanija();
    // The records the open editors act on.
    app::CelRedaktora celSemji_, celObraza_;
};
