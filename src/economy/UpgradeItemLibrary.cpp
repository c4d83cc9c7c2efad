/*
 * Loads a folder of upgrade item files into prototypes and hands out clones of them by name. The
 * file's stem picks the class to create, the JSON fills it, and the item is stored only after its
 * tables and icon have passed. The first bad file throws out of the constructor, so a partly
 * loaded library never exists.
 */
#include "economy/UpgradeItemLibrary.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/JsonReader.h"
#include "engine/content/LoadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/SpriteAtlas.h"

#include <string>

UpgradeItemLibrary::UpgradeItemLibrary(const std::filesystem::path& folder, const engine::TypeRegistry& registry) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, which leaves
    // the library empty.
    if (!std::filesystem::is_directory(folder, error)) return;
    for (const std::filesystem::path& file : engine::JsonFile::ListFolder(folder)) {
        const std::string source = file.generic_string();
        const std::string name = file.stem().string();
        std::unique_ptr<UpgradeItemBase> item = registry.Create<UpgradeItemBase>(name);
        if (!item) throw engine::ContentError(source + ": /: no upgrade item class is named \"" + name + "\"");
        // The items add no fields to the base's, so the base's table reads the whole asset.
        engine::LoadContext context(source);
        engine::JsonReader(context).ReadObject(engine::TypeInfoOf<UpgradeItemBase>(), item.get(),
                                               engine::JsonFile::Read(file));
        // Checked after reading, since the item's defaults form valid tables and only the loaded
        // values can show a problem.
        if (const std::string problem = item->TableProblem(); !problem.empty()) {
            throw engine::ContentError(source + ": " + problem);
        }
        // The lookup needs the atlas to hold its sprites already, so the atlas has to be filled
        // before a library is built.
        if (!engine::SpriteAtlas::Instance().Find(item->Icon)) {
            throw engine::ContentError(source + ": /Icon: no sprite is named \"" + item->Icon + "\"");
        }
        _assets.push_back(std::move(item));
    }
}

std::unique_ptr<UpgradeItemBase> UpgradeItemLibrary::Create(std::string_view name) const {
    for (const auto& asset : _assets) {
        // Matches the item's Key, not the file name, so a class whose Key differs from its
        // registered name would load but not be found under that name.
        if (name == asset->Key()) return asset->Clone();
    }
    return nullptr;
}
