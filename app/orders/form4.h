#pragma once
// The orders window: the order editor (DokumPanel, with its one-employee page) and the document
// journal (ZhurPanel). Its methods are defined across app/orders: the layout (form4.cpp), the
// one-employee editor (form4_odin.cpp) and the main menu's commands that open it
// (form1_prikazy.cpp).
#include "app/model/sostojanie.h"
#include "app/orders/prikazy.h"
#include "app/orders/sohranenie.h"
#include "app/orders/sotrudnik.h"
#include "app/orders/zhurnal.h"
#include "platform/vcl/vcl.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TForm4 : public TForm {
public:
    explicit TForm4(app::Sostojanie& s);

    app::Sostojanie& sost;

    // The journal and the detail tables as the last showing read them (the order printer reads
    // them too).
    app::TablicyZhurnala tablicy;

    // Opens the one-employee editor for a new order of that kind (vdNet: none chosen) for the
    // employee with that code (nothing: none chosen), with the type's proposed number: the card's
    // order menu calls it with the kind of the chosen item (its position in app::kadrovyeTipy).
    void novyjPrikaz(int vidDok, std::optional<int32_t> kodSotrudnika);

    // The reset for a new order (the main menu's "На одного сотрудника" runs it).
    void sbrosRedaktora();
    // Shows the journal (the main menu's "Журнал документов" runs it).
    void pokazZhurnala();
    // Fills the journal grid from the journal in memory, while the journal is shown.
    void zapolnenieZhurKadrDok();

    // Header of DokumPanel.
    TPanel* DokumPanel;
    TLabel* DokumZagolovok;
    TEdit* DokumEdit1;
    TDateTimePicker* DokumData;
    TComboBox* DokumComboTipOper;
    TEdit* DokumEdit2;
    TButton *DokumButOK, *DokumButPech, *DokumButOtmen;

    // One-employee page.
    TPanel* DokumPanelOdin;
    TComboBox* DokumComboSotr;
    TDateTimePicker* DokumDataNach;
    TCheckBox* DokumCheckBoxKonca;
    TDateTimePicker* DokumDataKonc;
    TEdit* DokumEdit4;

    TPanel* DokumPanelPriem;
    TComboBox *DokumComboOtdel, *DokumComboDolzh;
    TCheckBox* DokumOsnMestRab;
    TEdit* DokumEdit3;
    TComboBox* DokumComboGrafRab;
    TLabel* DokumLabelRezTr;
    TComboBox* DokumComboRezTr;
    TEdit *DokumEdit12, *DokumEdit13;
    TDateTimePicker *DokumDataDog, *DokumDataSogl;

    TPanel* DokumPanelUvol;
    TRadioButton *DokumUvolRadio1, *DokumUvolRadio2;
    TEdit *DokumEdit5, *DokumEdit6;

    TPanel* DokumPanelOtpusk;
    TComboBox* DokumComboVidOtp;
    TEdit *DokumEdit7, *DokumEdit8;
    TComboBox *DokumComboRaschOsn, *DokumComboRaschDop;
    TDateTimePicker *DokumData1, *DokumData2;

    TPanel* DokumPanelKomand;
    TEdit *DokumEdit9, *DokumEdit10, *DokumEdit11;

    // Several-employees page.
    TPanel* DokumPanelMnogo;
    TToolBar* DokumToolBar;
    TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    TStringGrid* DokumGrid;
    // The editors laid over the open cell of DokumGrid (the check box is never shown).
    TComboBox* DokumGridComboBox;
    TDateTimePicker* DokumGridData;
    TCheckBox* DokumGridCheckBox;
    // The open cell: the one the editor lies over.
    int tekStrokaDokumGrid = 0, tekStolbecDokumGrid = 0;

    // Opens the several-employees page (the main menu's hidden "На нескольких сотрудников").
    void otkrytieMnogih();

    // The journal.
    TPanel* ZhurPanel;
    TToolBar* ZhurToolBar;
    TStringGrid* ZhurGrid;
    // The journal row last selected (its journal record number); 0 until one is.
    int32_t tekStrokaZhur = 0;

    // Handlers.
    void VidDok_odin(int vid);
    void DokumComboTipOperChange(TObject* Sender);
    void DokumComboSotrChange(TObject* Sender);
    void DokumCheckBoxKoncaClick(TObject* Sender);
    void DokumButOKClick(TObject* Sender);
    void DokumButPechClick(TObject* Sender);
    void DokumButOtmenClick(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ZhurGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void ZhurGridDblClick(TObject* Sender);
    void VidDok_mnogo(int vid);
    void DokumGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void DokumGridComboBoxChange(TObject* Sender);
    void DokumGridTopLeftChanged(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void FormResize(TObject* Sender);
    // Saves one order per filled row of the page, all or none. A refusal (app::Otkaz, naming the
    // row) or a failed write raises, and nothing is changed.
    void sohranenieMnogih();

    // The employee list's item of the employee with that code, -1 when it lists none.
    int punktSotrudnika(int32_t kod) const;

private:
    app::MestoOkna<TForm4> mestoOkna_;

    void postroenieZagolovka();
    void postroenieOdnogo();
    void postroeniePriema();
    void postroenieUvolnenija();
    void postroenieOtpuska();
    void postroenieKomandirovki();
    void postroenieZhurnala();
    void postroenieMnogih();
    // Lays the editor of the open cell's column over it, showing the cell's value.
    void otkrytRedaktorJachejki();
    // The value the user chose in the open cell's editor into the cell, then the editors hidden.
    void zakrytRedaktorJachejki();
    void skrytRedaktoryJachejki();
    void nadJachejkoj(TControl& redaktor, const TRect& r);
    // Fills the four lists of the reset, each from its table with the records' keys.
    void zapolnenieSpiskov();
    // The order as the controls hold it.
    app::Prikaz prikazIzOkna() const;
    // Saves it; a refusal or a failure goes to the caller as its exception.
    void zapisPrikaza();
    // The opened journal entry into the controls, over the reset.
    void pokazZapisi(const app::ZapisZhurnala& z);
    // What choosing an employee puts into the job fields.
    void pokazDannyhSotrudnika(const app::DannyeSotrudnika& d);
    // The number proposal for the chosen kind into DokumEdit1.
    void predlozhitNomer(int vid);

    // Keys of the list items, index for index: KOD of the employees, NOM of the departments
    // and positions, as the lists were filled.
    std::vector<std::string> kodySotrudnikov_, nomeraOtdelov_, nomeraDolzhnostej_;
    // KOD of the employee each row of DokumGrid was filled for (index: row), and the keys of the
    // items of DokumGridComboBox.
    std::vector<std::string> kodyStrok_, klyuchiSpiskaJachejki_;
    // The user chose an item of the open cell's list since it was laid over the cell.
    bool vyborVJachejke_ = false;
};
