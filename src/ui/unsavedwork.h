#pragma once
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <functional>

class QWidget;

namespace ui {

class Form;

// Typed work not saved, before a load, a new one or a close takes it away, is asked about:
// "当前单数据没有保存,确定要保存吗？". Yes runs save (true when it stored the work).
enum class UnsavedWork { Saved, Declined, Refused };
UnsavedWork askAboutUnsavedWork(const std::function<bool()>& save);

// The work typed into a form's boxes and not saved. What the boxes hold (line edits, list boxes,
// date and number boxes, text boxes, check and radio buttons, and the hidden labels that hold
// the codes of what they name) when the form is shown, and again at keep() (a record loaded or
// started, a save), is the work as it stands saved; a box holding anything else since holds
// typed work. Every way out of the form (its close button, the window's close, Escape) asks
// about it through leave(), as the form's loads and queries over it do: Yes saves, and only a
// refused save keeps the form as typed; No drops the work and goes where the user asked.
class TypedWork {
public:
    // The boxes are those of `boxes` and under them (none given: every box of the form); save
    // stores what they hold, true when it did (a refusal says why).
    TypedWork(Form* form, std::function<bool()> save, QList<QWidget*> boxes = {});
    virtual ~TypedWork();
    TypedWork(const TypedWork&) = delete;
    TypedWork& operator=(const TypedWork&) = delete;

    // Whether the form holds work at all now (say, only while its save button is enabled).
    void setActive(std::function<bool()> active) { active_ = std::move(active); }
    // What the boxes hold now is the work as saved.
    void keep();
    // A box holds what keep() did not see (never while the question is on the screen).
    bool holds() const;
    // Typed work is asked about: false only when Yes met a refused save (the boxes as typed).
    bool leave();

private:
    QVector<QPair<QPointer<QWidget>, QVariant>> kept_;
    Form* form_;
    std::function<bool()> save_;
    std::function<bool()> active_;
    QList<QPointer<QWidget>> boxes_;
    bool asking_ = false;
};

}  // namespace ui
