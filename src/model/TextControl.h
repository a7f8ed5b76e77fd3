#pragma once

#include <QObject>
#include <QString>

// A label of the panel as data: its text and whether it is shown and usable.
class TextControl : public QObject {
    Q_OBJECT

public:
    TextControl(const QString& name, const QString& text, QObject* parent = nullptr);

    QString text() const { return mText; }
    void setText(const QString& text);
    bool isVisible() const { return mVisible; }
    void setVisible(bool visible);
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled);

signals:
    void changed();

private:
    QString mText;
    bool mVisible = true;
    bool mEnabled = true;
};
