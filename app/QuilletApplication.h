#pragma once

#include <QApplication>

// The application object. An exception escaping any event handler is
// caught here, reported in a message box with its message, and the program
// goes on: exceptions never unwind through the event loop.
class TQuilletApplication : public QApplication
{
    Q_OBJECT

public:
    TQuilletApplication(int &argc, char **argv);

    bool notify(QObject *Receiver, QEvent *Event) override;

    // Shows the message of an exception that escaped a handler.
    virtual void ShowException(const QString &Message);
};
