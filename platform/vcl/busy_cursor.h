#pragma once
// The busy cursor for a command that loads or writes tables: while a BusyCursor lives, the mouse
// shows the hourglass over every window of the program. Scopes nest; the cursor comes back when
// the outermost one ends, also when the command ends with an exception. A message box or file
// dialog opened meanwhile shows the ordinary cursor while it waits for the user (dialogs.cpp).
//
//     void TForm1::N1_5Click(TObject*)
//     {
//         const BusyCursor zanjat;
//         app::perezagruzkaTablic(sost);
//         ...
//     }
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Whether a busy scope is open now.
    static bool Shown();
    // How many outermost busy scopes have opened since the program started (for tests: a command
    // that showed the busy cursor moved it).
    static int TimesShown();
};
