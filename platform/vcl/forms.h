#pragma once
// Windows and the application: the form lifecycle (show, close, key preview, first-time
// centring), the application (program folder, screen size, forms in creation order, the
// message loop, the main window whose close ends it) and the screen.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/control.h"

class FormWindow;
class TMainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Flags and results of TApplication::MessageBox (the original library's values).
enum : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONINFORMATION = 0x40
};
enum : int { IDOK = 1, IDYES = 6, IDNO = 7 };

// A top-level window. Derive the program's windows from it; make their controls in the
// constructor (`Button1 = new TButton(this); Button1->SetBounds(...); Button1->OnClick = ...`).
class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    // The title bar's text, plain (also "[*]" shows as it stands).
    std::string Caption() const;
    void setCaption(const std::string& caption);

    // Position and size of the window with its frame (title bar and borders) on the desktop, as
    // far as the desktop has told them (before the first showing the frame is not known yet);
    // the client area is what lies inside the frame below the menu bar. Width less ClientWidth
    // is the frame's width, Height less ClientHeight the title bar, the borders and the menu.
    int Width() const override;
    int Height() const override;
    void setLeft(int left) override;
    void setTop(int top) override;
    void setWidth(int width) override;
    void setHeight(int height) override;
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void setClientWidth(int width) override;
    void setClientHeight(int height) override;

    // Visible = shown; setVisible(true) is Show(), setVisible(false) hides without OnClose.
    void setVisible(bool visible) override;
    // On a hidden window: runs OnShow before returning (an exception from it still leaves the
    // window shown, then goes on to the caller), centres it the first time if Position says
    // so, and shows it. On a shown window: only brings it to the front.
    void Show();
    // Runs OnClose (also on a hidden window, as the original library does), then hides the
    // window (caNone keeps it). The main window's close ends the program. An exception from
    // OnClose goes on to the caller and the window stays as it was.
    void Close();
    void Hide() { setVisible(false); }

    TPosition Position() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }
    // bsSizeable: the user may drag the window's size. bsSingle and bsDialog: the size is the
    // one code gives; with the maximize box (biMaximize) the window can still be maximized and
    // restored to that size, and a size the user drags its edge to is put back.
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void setBorderIcons(TBorderIcons icons);

    // With KeyPreview, OnKeyPress sees each typed key of any control of the window first (not
    // while a pop-up list, calendar or menu is open); Key = 0 swallows it.
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    TMainMenu* Menu() const { return menu_; }

    TNotifyEvent OnShow;
    TCloseEvent OnClose;
    // OnKeyPress and OnResize come from TControl (OnResize runs on every size change).

private:
    friend class FormWindow;
    friend class TMainMenu;
    friend class TApplication;
    void attachMenu(TMainMenu* menu);
    // The close box: OnClose in the guard, then hide or end the program.
    void closeFromUser();
    void finishClose(TCloseAction action);
    int menuHeight() const;
    // Sets the size of the window without its frame (menu bar included), also when the border
    // is fixed, and lays out its controls.
    void resizeWindow(int width, int height);
    // A fixed border is held by the size hints unless the window offers the maximize button,
    // which the desktop offers only for a window whose size may change.
    bool sizeHeldByHints() const;
    // A fixed-border window with the maximize button that is neither maximized nor minimized
    // takes back the size code gave it.
    void takeBackCodeSize();

    FormWindow* window_;
    std::string caption_;
    TMainMenu* menu_ = nullptr;
    TPosition position_ = poDesigned;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool keyPreview_ = false;
    int codeWidth_ = 0;  // the window's size without its frame as code last set it
    int codeHeight_ = 0;
    bool shownOnce_ = false;
    bool shown_ = false;
};

class TScreen {
public:
    int Width() const;
    int Height() const;
};

class TApplication {
public:
    // Makes the Qt application (one per process) and sets the global Application.
    TApplication();
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Full path of the running executable, and its folder with a trailing "/".
    std::string ExeName() const;
    std::string ProgramFolder() const;

    std::string Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    // Creates a form owned by the application (destroyed with it, last created first) and
    // returns it; forms are created in call order, the first one becomes the main window.
    template <class Form, class... Args>
    Form* CreateForm(Args&&... args)
    {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Form* raw = form.get();
        ownedForms_.push_back(std::move(form));
        return raw;
    }

    // The first form created (and not yet destroyed): closing it ends the program.
    TForm* MainForm() const { return mainForm_; }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // Shows the main window (when it is hidden) and runs the message loop until Terminate().
    void Run();
    // Ends the message loop at once (the other windows' close handlers do not run).
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles pending events (tests; never called inside a print).
    void ProcessMessages();

    // Shows the exception's message in the default error box.
    void ShowException(const std::exception& error);
    // A message box through the dialog service: MB_YESNO asks ("Да" gives IDYES, "Нет", Esc or
    // closing gives IDNO), MB_ICONERROR is the error box, anything else the information box
    // (IDOK). The caption is the application's title.
    int MessageBox(const std::string& text, unsigned flags = MB_OK);

private:
    friend class TForm;
    void registerForm(TForm* form);
    void unregisterForm(TForm* form);

public:
    struct QtApp;  // the Qt side (inside the layer)

private:
    std::unique_ptr<QtApp> qt_;
    std::string title_ = "Korvel";
    std::vector<std::unique_ptr<TForm>> ownedForms_;
    std::vector<TForm*> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool running_ = false;
};

// The application object of the process (set by TApplication's constructor) and the screen.
extern TApplication* Application;
extern TScreen* Screen;
