/*
 * Moves shop pictures between the app data folder, finished requests and textures. A caller first
 * turns a finished request into a texture with TakePicture and, only if that gave one, hands the
 * same request to StoreCached; on a later start IsCached and ReadCached find the file. Failures
 * are logged or answered with an empty picture, so callers test the result.
 */
#include "shop/PictureFetch.h"

#include <span>

#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "shop/ShopServices.h"

namespace shop {

engine::TexturePtr ReadCached(engine::World& world, std::string_view file) {
    // IsCached is false when there is no data folder, so the next line can use Folder(world)
    // without a null test of its own.
    if (!IsCached(world, file)) return nullptr;
    auto path = Folder(world)->Resolve(file);
    if (!path) return nullptr;
    auto loaded = engine::Texture::Load(path->string());
    if (!loaded || !*loaded) {
        spdlog::warn("shop: cached picture {} does not read: {}", path->string(), loaded.message());
        return nullptr;
    }
    return *loaded;
}

bool IsCached(engine::World& world, std::string_view file) {
    const platform::DataDir* folder = Folder(world);
    if (!folder) return false;
    auto path = folder->Resolve(file);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error) &&
           std::filesystem::file_size(*path, error) > 0;
}

engine::TexturePtr TakePicture(const platform::HttpHandle& request, std::string_view address) {
    if (!request.Succeeded()) {
        const platform::Error* error = request.GetError();
        spdlog::warn("shop: {}: {}", address, error ? error->message : "no reply");
        return nullptr;
    }
    const std::string& body = request.Body();
    auto picture = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), std::string(address));
    if (!picture || !*picture) {
        spdlog::warn("shop: {} is no picture: {}", address, picture.message());
        return nullptr;
    }
    return *picture;
}

// Writes the reply's bytes as they came, without looking at them, so call it only after
// TakePicture accepted the same request. For "Promotion/Cats.jpg" the folder "Promotion" is made
// first; a name without a slash needs none.
void StoreCached(engine::World& world, std::string_view file, const platform::HttpHandle& request) {
    const platform::DataDir* folder = Folder(world);
    if (!folder) return;
    std::string name(file);
    if (auto slash = name.rfind('/'); slash != std::string::npos) {
        if (auto made = folder->MakeFolders(name.substr(0, slash)); !made) {
            spdlog::error("shop: no folder for {}: {}", name, made.message());
            return;
        }
    }
    if (auto written = folder->WriteFile(name, request.Body()); !written)
        spdlog::error("shop: could not cache {}: {}", name, written.message());
}

}  // namespace shop
