/*
 * Fills a form from its parsed description and ties it to its form class. The form takes its
 * properties first; then each control is created, inserted, configured and bound in the listed
 * order. Loaded() runs once everything is in place, after which each field of the bindings must
 * have got its control. An error on the way is thrown with its line and leaves the form as far as
 * it got.
 */
#include "vcl/description/form_loader.h"

#include "vcl/components/image.h"
#include "vcl/components/radio_group.h"

#include <QFile>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

using ControlFactory = std::function<std::unique_ptr<TControl>()>;

// A class must be listed here, spelled exactly so, before a description can use it.
const std::map<std::string, ControlFactory>& controlClasses() {
    static const std::map<std::string, ControlFactory> classes{
        {"TImage", [] { return std::make_unique<TImage>(); }},
        {"TRadioGroup", [] { return std::make_unique<TRadioGroup>(); }},
    };
    return classes;
}

class Loader {
public:
    Loader(TForm& form, std::string_view source, const FormBindings& bindings)
        : form_(form), source_(source), bindings_(bindings) {}

    void load(const FormObject& root) {
        // Checked before the form is touched.
        if (root.className != bindings_.className)
            fail(root.line, "the form is of class " + root.className + ", but this window is a " + bindings_.className);
        form_.SetName(root.name);
        form_.BeginLoading();
        applyProperties(form_, root);
        for (const FormObject& child : root.children) addControl(child);
        // The whole description is read: each applies what its properties
        // make together, the controls in order, then the form around them.
        for (const auto& control : form_.Controls()) control->Loaded();
        form_.Loaded();
        // The reverse is no error: a control no field asks for is simply left unbound.
        for (const auto& field : bindings_.fields) {
            if (!bound_.count(field.name))
                fail(root.line, root.name + " has no control " + field.name + ", which " + bindings_.className + " needs");
        }
    }

private:
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw EFormDescriptionError(std::string(source_) + ":" + std::to_string(line) + ": " + what);
    }

    TNotifyEvent handler(const std::string& name) const {
        for (const auto& [n, h] : bindings_.handlers)
            if (n == name) return h;
        throw EPropertyError(bindings_.className + " has no handler " + name);
    }

    void applyProperties(TComponent& component, const FormObject& object) {
        std::set<std::string> seen;
        const HandlerLookup handlers = [this](const std::string& name) { return handler(name); };
        // Applied in the order written, which can matter: a TRadioGroup with ItemIndex = 0 ahead
        // of its Items.Strings still has no items, so SetItemIndex refuses 0.
        for (const FormProperty& p : object.properties) {
            if (!seen.insert(p.name).second) fail(p.line, p.name + " of " + object.name + " is given twice");
            try {
                component.SetProperty(p.name, p.value, handlers);
            } catch (const Exception& e) {
                fail(p.line, object.className + " " + object.name + ", " + p.name + ": " + e.what());
            }
        }
    }

    void addControl(const FormObject& object) {
        auto kind = controlClasses().find(object.className);
        if (kind == controlClasses().end()) fail(object.line, "unknown class " + object.className);
        if (!object.children.empty())
            fail(object.children.front().line, object.className + " " + object.name + " cannot hold other objects");
        // The form's name counts as taken too, though it is never in names_.
        if (object.name == form_.Name() || !names_.insert(object.name).second)
            fail(object.line, "there is already an object named " + object.name);
        std::unique_ptr<TControl> control = kind->second();
        control->SetName(object.name);
        // Ownership moves to the form below; the plain pointer serves for the properties and the
        // binding.
        TControl* created = control.get();
        // On the form first, so that everything the control makes starts out
        // with the form's font rather than loading the default one.
        form_.InsertControl(std::move(control));
        // Until Loaded(), a TRadioGroup puts off arranging its items, as caption, items and
        // columns arrive one by one.
        created->BeginLoading();
        applyProperties(*created, object);
        for (const auto& field : bindings_.fields) {
            if (field.name != object.name) continue;
            // A binding made by Field() stores the pointer in the class's field, or null when the
            // cast fails.
            if (!field.bind(created))
                fail(object.line, object.name + " is a " + object.className + ", which does not suit its field in " +
                                      bindings_.className);
            bound_.insert(field.name);
        }
    }

    TForm& form_;
    std::string_view source_;
    const FormBindings& bindings_;
    std::set<std::string> names_;
    std::set<std::string> bound_;
};

}  // namespace

void LoadFormDescription(TForm& form, std::string_view text, std::string_view source, const FormBindings& bindings) {
    // Parsing finishes before load() starts, so a syntax error leaves the form untouched.
    Loader(form, source, bindings).load(ParseFormDescription(text, source));
}

void LoadFormResource(TForm& form, const std::string& resource, const FormBindings& bindings) {
    QFile file(QString::fromStdString(resource));
    if (!file.open(QIODevice::ReadOnly))
        throw EFormDescriptionError("The form description " + resource + " is missing from the program.");
    const QByteArray text = file.readAll();
    // Without a '/', find_last_of gives npos and the + 1 wraps to 0, so the whole name is kept;
    // ':/forms/main.txt' gives 'main.txt'.
    const std::string name = resource.substr(resource.find_last_of('/') + 1);
    LoadFormDescription(form, std::string_view(text.constData(), std::size_t(text.size())), name, bindings);
}
