#pragma once
// Where a JSON reader is: the file (for messages), the JSON path of the value being read, and
// what to do with object references (templates collect them; elsewhere they are an error) and
// with template names.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class ReferenceKind;

class LoadContext {
public:
    // Called for every reference read: the member to bind later and the path written for it.
    using ReferenceHandler = std::function<void(const ReferenceKind& kind, void* member, const std::string& path)>;

    explicit LoadContext(std::string source) : _source(std::move(source)) {}

    const std::string& Source() const { return _source; }
    // JSON pointer of the value being read ("/roads/2/points/1"); "/" for the whole document.
    std::string Path() const { return PathOf(_path); }

    // One step of the path: a key, or an array index when `key` is null.
    struct Step {
        const char* key;
        std::size_t size;  // of the key, or the index
    };
    // The steps to the value being read, to be named later with PathOf (a reference bound once
    // its tree is built): they hold the keys, which must outlive them as they do a Scope.
    const std::vector<Step>& Steps() const { return _path; }
    static std::string PathOf(const std::vector<Step>& steps);

    // Steps into a key or an array element for the scope's lifetime. The key is kept, not
    // copied (a scope opens for every value read; the path is spelled out only for a message),
    // so it must outlive the scope: a key of the document being read, a field's name, a literal.
    class Scope {
    public:
        Scope(LoadContext& context, std::string_view key);
        Scope(LoadContext& context, std::size_t index);
        ~Scope() { _context._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& _context;
    };

    // "source: path: message".
    std::string Describe(std::string_view message) const;
    // Throws ContentError with Describe(message).
    [[noreturn]] void Fail(std::string_view message) const;

    void SetReferenceHandler(ReferenceHandler handler) { _references = std::move(handler); }
    const ReferenceHandler& References() const { return _references; }

    // Called for every template name read (fields marked TemplateName), at its path, with the
    // class its root must carry (or nullptr); it fails for a name no template has, or one whose
    // root lacks that class. Without one the names are not checked.
    using TemplateNameHandler = std::function<void(const std::string& name, const std::type_info* root)>;
    void SetTemplateNameHandler(TemplateNameHandler handler) { _templateNames = std::move(handler); }
    const TemplateNameHandler& TemplateNames() const { return _templateNames; }

private:
    std::string _source;
    std::vector<Step> _path;
    ReferenceHandler _references;
    TemplateNameHandler _templateNames;
};

}  // namespace engine
