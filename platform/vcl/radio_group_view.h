// The widget of a radio group: a captioned frame with one radio button per
// item, in columns spread evenly over the frame's inside.
//
// The view only shows a selection and reports what the user asks for; the
// selection itself belongs to TRadioGroup.
#pragma once

#include <QGroupBox>
#include <QStyleOptionFrame>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QRadioButton;

class RadioGroupView : public QGroupBox {
public:
    RadioGroupView();
    ~RadioGroupView() override;

    void SetItems(const std::vector<std::string>& items);
    void SetColumns(int columns);
    // Checks item `index` (none for -1) and makes it the one Tab reaches.
    void ShowSelection(int index);
    // The buttons in item order, for the form's tab chain.
    std::vector<QWidget*> Buttons() const;

    // Called with the item the user picked, by mouse or keyboard.
    std::function<void(int index)> onPick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();
    QStyleOptionFrame frameOption() const;
    int frameLineOffset(QStyleOptionFrame frame) const;
    QRect inside() const;
    int indexOf(QObject* button) const;

    std::vector<std::unique_ptr<QRadioButton>> buttons_;
    int columns_ = 1;
    int selected_ = -1;
    int frameOffset_ = -1;  // frameLineOffset's answer for the current style and font; -1: not yet asked
};
