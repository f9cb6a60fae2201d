#pragma once
// The sample catalogue as written in assets/catalogue/: the pictures (pictures.toml) and the
// categories, packs, promotions, pack groups and announcements built from them (catalogue.toml).
// Reading checks everything the game relies on, so a slip in a source stops the build with a clear
// message instead of shipping a catalogue that misbehaves on a screen.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace catalogue {

struct Size {
    int width = 0, height = 0;
};

// The shapes made of every picture, each at two qualities.
enum class Shape { Image, ThumbC, ThumbS, Tile, NewPack, Banner, Slide };
constexpr std::array<Shape, 7> kShapes = {Shape::Image,   Shape::ThumbC, Shape::ThumbS, Shape::Tile,
                                          Shape::NewPack, Shape::Banner, Shape::Slide};
const char* ShapeName(Shape shape);  // "image", "thumb-c", ...

struct Sizes {
    std::map<std::string, Size> byKey;  // "image", "image-sd", ...
    Size Of(Shape shape, bool hd) const;
};

struct Picture {
    std::string id, source, package, title, author, licence;
    std::vector<std::string> tags;
    double focusX = 0.5, focusY = 0.5, zoom = 1;
    bool slide = false;
};

struct Date {
    int year = 0, month = 0, day = 0;
};

struct Pack {
    std::string id, folder, title, path, tile, cover;
    std::vector<std::string> pictures;  // picture ids, in pack order (numbered from 1)
    std::vector<std::string> tags;
    bool local = false, purchase = true, isNew = false, popular = false;
    bool daily = false, premium = false;
    int order = 0, popularOrder = 0, version = 1, year = 2024, month = 1;
    std::string status = "Live";
    std::string categoryId;  // the category that lists it
    // For the daily and premium packs: where each picture comes from (pack folder, number there).
    struct Copy {
        std::string pack;
        int number = 0;
    };
    std::vector<Copy> copies;
    std::vector<Date> releases;  // premium: one release date per picture
};

struct Category {
    std::string id, row, name;
    bool display = true;
    int order = 0;
    std::vector<std::string> packs;  // folder names
};

struct Promotion {
    std::string id, label, pack, bundle, name;
    int order = 0;
};

struct Bundle {
    std::string id, name;
    std::vector<std::string> packs;
    int order = 0;
};

struct Announcement {
    std::string id, header, message, pack;
    bool enabled = true;
};

struct Catalogue {
    std::string application, platform, deliveryBase;
    int metadataVersion = 0;
    Date released;
    Sizes sizes;
    std::vector<Picture> pictures;
    std::vector<Category> categories;
    std::vector<Pack> packs;  // every pack, the daily and premium ones included
    std::vector<Promotion> promotions;
    std::vector<Bundle> bundles;
    std::vector<Announcement> announcements;
    std::vector<std::string> slides;

    const Picture& PictureById(const std::string& id) const;
    const Pack& PackByFolder(const std::string& folder) const;
    const Bundle& BundleByName(const std::string& name) const;
    // The picture a pack shows at a number (from 1), following copies to their source.
    const Picture& PictureOf(const Pack& pack, int number) const;
};

// Reads the picture list alone (the crop step needs nothing else).
Catalogue ReadPictures(const std::string& picturesPath);
// Reads both files and checks them together; throws std::runtime_error listing every fault found.
Catalogue ReadCatalogue(const std::string& picturesPath, const std::string& cataloguePath);

// Dates as the catalogue document writes them: "MM/DD/YYYY HH:MM:SS".
std::string DocumentDate(const Date& date);
// Dates as backend rows hold them: "YYYY-MM-DDT00:00:00.000Z".
std::string IsoDate(const Date& date);
Date AddDays(Date date, int days);

}  // namespace catalogue
