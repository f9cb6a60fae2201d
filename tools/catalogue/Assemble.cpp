/*
 * Turns source pictures into finished crops, then lays those crops out as packs, banners, slides,
 * archives and documents. CropPicture has to run for every picture in use before Assemble, which
 * finds the crops through the same Work paths. Assemble fills three output trees under the asset
 * folder, going through packs, promotions and slides before the documents. Pruning and the stamp
 * come last, since they depend on what the run has written.
 */
#include "Assemble.h"

#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "Archive.h"
#include "Document.h"
#include "Files.h"
#include "Picture.h"

namespace catalogue {

namespace {

constexpr int kPictureQuality = 90;  // the puzzle picture is looked at closely, piece by piece
constexpr int kThumbQuality = 86;

// The archives another step packs; the files here are laid out as they unpack into the app data
// folder: the shop and banner caches and the built-in packs, at each quality.
constexpr const char* kArchiveHd = "assets-HD";
constexpr const char* kArchiveSd = "assets-NHD";

// Both steps form crop paths here, so what CropPicture writes is what Assemble reads. Crops are
// filed by picture id, not by pack.
std::string Work(const std::string& workDir, const std::string& picture, Shape shape, bool hd) {
    return workDir + "/" + picture + "/" + CropFile(shape, hd);
}

}  // namespace

std::string CropFile(Shape shape, bool hd) {
    // Work files mark the lower quality with "-sd" and leave the higher one plain. The published
    // tree does the reverse: "-hd" marks the higher one.
    return fmt::format("{}{}.jpg", ShapeName(shape), hd ? "" : "-sd");
}

void CropPicture(const std::string& blockPath, const std::string& workDir) {
    const Catalogue c = ReadPictures(blockPath);
    for (const Picture& picture : c.pictures) {
        // The source is decoded once, and each shape and quality is cut from that one surface, so
        // no crop is scaled from another crop.
        const Surface source = Load(picture.source);
        for (Shape shape : kShapes) {
            // Assemble copies the Slide crop of each id in the catalogue's slides, so those
            // pictures must carry this mark.
            if (shape == Shape::Slide && !picture.slide) continue;
            for (bool hd : {true, false}) {
                Surface crop = CropPicture(source.get(), picture, c.sizes.Of(shape, hd));
                // A pack's banner is shaded here and later used as it is. A group's banner is
                // composed in Assemble from unshaded NewPack crops and is shaded there.
                if (shape == Shape::Banner) ShadeForText(crop.get());
                const int quality =
                    shape == Shape::Image || shape == Shape::Slide ? kPictureQuality : kThumbQuality;
                // Always written: the step's outputs must be newer than its source block.
                const std::string path = Work(workDir, picture.id, shape, hd);
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                const auto bytes = EncodeJpeg(crop.get(), quality);
                // With the old file gone there is nothing to compare with, so WriteIfChanged has
                // to write.
                std::filesystem::remove(path);
                WriteIfChanged(path, bytes);
            }
        }
    }
}

void Assemble(const std::string& picturesPath, const std::string& cataloguePath, const std::string& workDir,
              const std::string& assetDir) {
    const Catalogue c = ReadCatalogue(picturesPath, cataloguePath);
    OutputTree tree(assetDir + "/catalogue");
    OutputTree resources(assetDir + "/resources");
    OutputTree staging(assetDir + "/staging");
    // One scratch path serves every archive. This works because MakeZip truncates the file on
    // opening, removes it before returning, and is called here for one archive at a time.
    const std::string scratch = workDir + "/scratch.zip";

    for (const Pack& pack : c.packs) {
        // A pack holds either its own pictures or copies of other packs' pictures; copies decide
        // the count when there are some.
        const size_t count = pack.copies.empty() ? pack.pictures.size() : pack.copies.size();
        for (bool hd : {true, false}) {
            std::vector<ZipEntry> images, thumbs;
            for (size_t i = 0; i < count; ++i) {
                // File names count from 1, so the first picture is images/1.jpg both in the tree
                // and in the zip.
                const int number = int(i + 1);
                const std::string id = c.PictureOf(pack, number).id;
                const std::string n = std::to_string(number);
                auto image = ReadBytes(Work(workDir, id, Shape::Image, hd));
                auto thumbC = ReadBytes(Work(workDir, id, Shape::ThumbC, hd));
                tree.Write(PictureFile(pack, "images", hd, n), image);
                tree.Write(PictureFile(pack, "thumb_c", hd, n), thumbC);
                // The thumb_s pictures are published singly: they go into neither zip archive and
                // are not staged.
                tree.Copy(PictureFile(pack, "thumb_s", hd, ThumbSName(pack, number)),
                          Work(workDir, id, Shape::ThumbS, hd));
                // Both qualities unpack into the same folders on the device.
                images.push_back({"images/" + n + ".jpg", image});
                thumbs.push_back({"thumb_c/" + n + ".jpg", thumbC});
                // Only built-in packs have their pictures staged. Other packs get just their shop
                // tile, further down.
                if (pack.local) {
                    const char* archive = hd ? kArchiveHd : kArchiveSd;
                    staging.Write(fmt::format("{}/{}/images/{}.jpg", archive, pack.folder, n), image);
                    staging.Write(fmt::format("{}/{}/thumb_c/{}.jpg", archive, pack.folder, n), thumbC);
                }
            }
            const std::string suffix = hd ? "-hd" : "";
            tree.Write(pack.path + "/images" + suffix + ".zip", MakeZip(images, scratch));
            tree.Write(pack.path + "/thumb_c" + suffix + ".zip", MakeZip(thumbs, scratch));
            // One tile crop goes to up to three places: the published pack folder under the tile's
            // name, the staged shop cache under the pack's folder name, and, for a built-in pack,
            // its staged folder as well.
            const std::string tile = Work(workDir, pack.cover, Shape::Tile, hd);
            tree.Copy(pack.path + "/" + pack.tile + suffix + ".jpg", tile);
            tree.Copy(pack.path + "/newPack" + suffix + ".jpg",
                      Work(workDir, pack.cover, Shape::NewPack, hd));
            const char* archive = hd ? kArchiveHd : kArchiveSd;
            staging.Copy(fmt::format("{}/Shop/{}.jpg", archive, pack.folder), tile);
            if (pack.local) staging.Copy(fmt::format("{}/{}/{}.jpg", archive, pack.folder, pack.tile), tile);
        }
    }

    for (const Promotion& promotion : c.promotions)
        for (bool hd : {true, false}) {
            std::vector<unsigned char> banner;
            std::string localName;
            // An empty bundle name means that the promotion is for a single pack, whose cover
            // already has a finished banner crop.
            if (promotion.bundle.empty()) {
                const Pack& pack = c.PackByFolder(promotion.pack);
                banner = ReadBytes(Work(workDir, pack.cover, Shape::Banner, hd));
                localName = pack.folder;
            } else {
                const Bundle& bundle = c.BundleByName(promotion.bundle);
                std::vector<Surface> covers;
                // These are plain pointers to surfaces that covers owns, so covers must outlive
                // the Collage call.
                std::vector<cairo_surface_t*> raw;
                for (const auto& folder : bundle.packs) {
                    covers.push_back(Load(Work(workDir, c.PackByFolder(folder).cover, Shape::NewPack, hd)));
                    raw.push_back(covers.back().get());
                }
                Surface collage = Collage(raw, c.sizes.Of(Shape::Banner, hd));
                ShadeForText(collage.get());
                // The same quality that CropPicture gives to a pack's banner, so both kinds are
                // encoded alike.
                banner = EncodeJpeg(collage.get(), kThumbQuality);
                localName = bundle.name;
            }
            tree.Write(BannerFile(promotion, hd), banner);
            // The banner cache names a pack's banner by its folder and a group's by its name.
            staging.Write(fmt::format("{}/Promotion/{}.jpg", hd ? kArchiveHd : kArchiveSd, localName),
                          banner);
        }

    // Slides are named by their place in the catalogue's list, from 1, so reordering the list
    // changes which picture each file holds.
    for (size_t i = 0; i < c.slides.size(); ++i)
        for (bool hd : {true, false})
            staging.Copy(fmt::format("{}/Slideshow/{}.jpg", hd ? kArchiveHd : kArchiveSd, i + 1),
                         Work(workDir, c.slides[i], Shape::Slide, hd));

    // This one string becomes both the built-in metaData.json and the packed backend file, so the
    // two copies cannot differ. The configuration is likewise shared with backend.json.
    const std::string document = MetadataDocument(c).dump(1, '\t') + "\n";
    const std::string configuration = GameConfig().dump(1, '\t') + "\n";
    resources.Write("metaData.json", document);
    resources.Write("gameConfig.json", configuration);
    tree.Write(kMetaFile, LzmaAlone(Utf16le(document)));
    tree.Write("backend.json", BackendRows(c, configuration).dump(2) + "\n");
    tree.Write("tables.json", Tables(c).dump(2) + "\n");
    tree.Write("pool.json", Pool(c).dump(2) + "\n");

    // Pruning comes after the last tree and staging writes, when the set of files that belongs to
    // this run is complete.
    for (const char* folder : {"packs", "promotions", "files"}) tree.Prune(folder);
    staging.Prune(kArchiveHd);
    staging.Prune(kArchiveSd);

    // The stamp lists what was staged; the archive step depends on it. It is rewritten on every run
    // so that it is always newer than this step's sources.
    std::string manifest;
    // The manifest holds names, not contents. A changed picture under an old name leaves this text
    // the same, which is why the old stamp is removed before writing.
    for (const auto& f : staging.written()) manifest += f + "\n";
    const std::string stamp = assetDir + "/staging/catalogue.stamp";
    std::filesystem::remove(stamp);
    WriteIfChanged(stamp, std::vector<unsigned char>(manifest.begin(), manifest.end()));
}

}  // namespace catalogue
