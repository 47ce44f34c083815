// The widget of a radio group: a captioned frame with one radio button per
// item, in columns spread evenly over the frame's inside.
//
// It is a group box like any other: the style draws it as its group-box
// complex control, the caption where the style puts it, and the items go in
// the contents rectangle the style gives, inside the frame's lines as the
// style draws them (frame_inside.h), evenly spaced down each column. Its
// least size is the one at which that room holds every item whole, by the
// style's own measures in the group's font.
//
// The view only shows a selection and reports what the user asks for; the
// selection itself belongs to TRadioGroup.
#pragma once

#include <QGroupBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QRadioButton;

class RadioGroupView : public QGroupBox {
public:
    RadioGroupView();
    ~RadioGroupView() override;

    // These leave the items where they are until Arrange().
    void SetItems(const std::vector<std::string>& items);
    void SetColumns(int columns);
    // What a screen reader says each item does, in item order.
    void DescribeItems(const std::vector<std::string>& descriptions);
    // Places the items in columns over the inside of the frame, as the
    // style has it for the current caption, font and size.
    void Arrange();
    // Checks item `index` (none for -1) and makes it the one Tab reaches.
    void ShowSelection(int index);
    // The buttons in item order, for the form's tab chain.
    std::vector<QWidget*> Buttons() const;

    // Each column as wide as the style's size hint for its widest item asks,
    // each row as tall as the style's indicator and the font's line; and
    // room for the caption as a group box needs.
    QSize minimumSizeHint() const override;

    // Called with the item the user picked, by mouse or keyboard.
    std::function<void(int index)> onPick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect contentsArea() const;
    QRect itemArea() const;
    int rows() const;
    QSize leastItem() const;
    int indexOf(QObject* button) const;

    std::vector<std::unique_ptr<QRadioButton>> buttons_;
    int columns_ = 1;
    int selected_ = -1;
};
