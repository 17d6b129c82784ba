#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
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

class QtDialogs : public DialogService {
public:
    void showMessage(const std::string& text) override
    {
        const OrdinaryCursorWhileOpen cursor;
        QMessageBox box(QMessageBox::Information, boxTitle(), toQt(text), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    bool askYesNo(const std::string& text) override
    {
        const OrdinaryCursorWhileOpen cursor;
        QMessageBox box(QMessageBox::Question, boxTitle(), toQt(text));
        box.setTextFormat(Qt::PlainText);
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
        QMessageBox box(QMessageBox::Critical, boxTitle(), toQt(text), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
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
