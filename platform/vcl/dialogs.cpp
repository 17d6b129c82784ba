#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/qt_util.h"

namespace {

QString boxTitle()
{
    return toQt(Application ? Application->Title() : std::string("Korvel"));
}

// The original library's filter "Рисунки|*.bmp;*.jpg|Все|*" as Qt's "Рисунки (*.bmp *.jpg);;Все (*)".
QString qtFilter(const std::string& filter)
{
    if (filter.empty())
        return {};
    const QStringList parts = toQt(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

// A box opened while a command shows the busy cursor (busy_cursor.h) takes the ordinary cursor
// until it closes: the box waits for the user, not the program.
class OrdinaryCursorWhileOpen {
public:
    OrdinaryCursorWhileOpen() : pushed_(QApplication::overrideCursor() != nullptr)
    {
        if (pushed_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~OrdinaryCursorWhileOpen()
    {
        if (pushed_)
            QApplication::restoreOverrideCursor();
    }
    OrdinaryCursorWhileOpen(const OrdinaryCursorWhileOpen&) = delete;
    OrdinaryCursorWhileOpen& operator=(const OrdinaryCursorWhileOpen&) = delete;

private:
    bool pushed_;
};

// The text as a box shows it: a word longer than a line (a path) gets places where the line may
// break, so that the box keeps to its width, at most half the screen, instead of growing as wide as
// the word. A zero-width space follows each folder separator of such a word and ends each run of
// kLongestUnbroken characters without one.
constexpr qsizetype kLongestUnbroken = 20;
const QChar kLineBreakPlace(0x200B);

QString breakableText(const QString& text)
{
    QString shown;
    shown.reserve(text.size() + text.size() / kLongestUnbroken);
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        const QStringView word = QStringView(text).mid(wordStart, i - wordStart);
        if (word.size() <= kLongestUnbroken) {
            shown += word;
        } else {
            qsizetype run = 0;
            for (qsizetype k = 0; k < word.size(); ++k) {
                const QChar c = word.at(k);
                shown += c;
                if (c.isHighSurrogate() && k + 1 < word.size())
                    continue;  // never between the two halves of one character
                ++run;
                if (k + 1 < word.size() && (c == u'/' || c == u'\\' || run >= kLongestUnbroken)) {
                    shown += kLineBreakPlace;
                    run = 0;
                }
            }
        }
        if (i < text.size())
            shown += text.at(i);
        wordStart = i + 1;
    }
    return shown;
}

// A message box with the program's title and a plain text. What the user copies of a text that
// got places to break lines is the text as given: the places are taken out again.
class Box : public QMessageBox {
public:
    Box(Icon icon, const std::string& text, StandardButtons buttons = NoButton)
        : QMessageBox(icon, boxTitle(), QString(), buttons)
    {
        setTextFormat(Qt::PlainText);
        const QString given = toQt(text);
        const QString shown = breakableText(given);
        setText(shown);
        if (shown.size() == given.size())
            return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        QObject::connect(clipboard, &QClipboard::dataChanged, this, [clipboard] {
            QString copied = clipboard->text();
            if (copied.contains(kLineBreakPlace))
                clipboard->setText(copied.remove(kLineBreakPlace));
        });
    }
};

class QtDialogs : public DialogService {
public:
    void showMessage(const std::string& text) override
    {
        const OrdinaryCursorWhileOpen cursor;
        Box box(QMessageBox::Information, text, QMessageBox::Ok);
        box.exec();
    }

    bool askYesNo(const std::string& text) override
    {
        const OrdinaryCursorWhileOpen cursor;
        Box box(QMessageBox::Question, text);
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

    void showError(const std::string& text) override
    {
        const OrdinaryCursorWhileOpen cursor;
        Box box(QMessageBox::Critical, text, QMessageBox::Ok);
        box.exec();
    }

    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override
    {
        const OrdinaryCursorWhileOpen cursor;
        QString start = toQt(request.initialDir);
        if (!request.fileName.empty()) {
            const QString name = toQt(request.fileName);
            start =
                QDir::isAbsolutePath(name) || start.isEmpty() ? name : QDir(start).filePath(name);
        }
        const QString chosen = QFileDialog::getOpenFileName(
            QApplication::activeWindow(), toQt(request.title), start, qtFilter(request.filter));
        if (chosen.isEmpty())
            return std::nullopt;
        return fromQt(chosen);
    }
};

QtDialogs& qtDialogs()
{
    static QtDialogs service;
    return service;
}

DialogService* current = nullptr;

}  // namespace

DialogService& dialogs()
{
    return current ? *current : qtDialogs();
}

void setDialogService(DialogService* service)
{
    current = service;
}

ScopedDialogService::ScopedDialogService(DialogService& service) : previous_(current)
{
    current = &service;
}
ScopedDialogService::~ScopedDialogService()
{
    current = previous_;
}

void ShowMessage(const std::string& text)
{
    dialogs().showMessage(text);
}

bool TOpenDialog::Execute()
{
    FileDialogRequest request{title_, filter_, initialDir_, fileName_};
    auto chosen = dialogs().chooseFileToOpen(request);
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}

TOpenPictureDialog::TOpenPictureDialog()
{
    setFilter(TPicture::openDialogFilter());
}
