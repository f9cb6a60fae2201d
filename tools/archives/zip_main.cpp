// tessora-zip: packs one of the game's asset archives. The same files always give the same bytes:
// entries in name order, one fixed time stamp, folders listed before what they hold.
#include <zip.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// 2020-01-01 00:00 local time: the stamp of every entry (zip times carry no zone).
std::time_t FixedTime() {
    std::tm tm{};
    tm.tm_year = 120;
    tm.tm_mday = 1;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Pictures are compressed already; deflating them again costs time and saves nothing.
bool Stored(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".zip";
}

struct Fail {
    std::string message;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Packs one asset archive"};
    fs::path out, root, list;
    std::vector<fs::path> trees;
    app.add_option("--out", out, "the archive to write")->required();
    app.add_option("--root", root, "folder the listed files are named from")->required();
    app.add_option("--list", list, "file naming the files to pack, one absolute path a line")->required();
    app.add_option("--tree", trees, "further folders packed whole (the catalogue's staging)");
    CLI11_PARSE(app, argc, argv);

    // Entry name -> file on disk.
    std::map<std::string, fs::path> entries;
    try {
        auto add = [&](const std::string& name, const fs::path& file) {
            if (!entries.emplace(name, file).second)
                throw Fail{"two files for " + name + ": " + entries[name].string() + " and " + file.string()};
        };
        std::ifstream in(list);
        if (!in) throw Fail{"cannot read " + list.string()};
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            const fs::path file(line);
            if (!fs::is_regular_file(file)) throw Fail{"missing " + file.string()};
            add(fs::relative(file, root).generic_string(), file);
        }
        for (const fs::path& tree : trees) {
            if (!fs::is_directory(tree)) continue;
            for (const auto& e : fs::recursive_directory_iterator(tree)) {
                if (!e.is_regular_file() || e.path().filename().string().starts_with(".")) continue;
                add(fs::relative(e.path(), tree).generic_string(), e.path());
            }
        }
    } catch (const Fail& f) {
        std::fprintf(stderr, "tessora-zip: %s\n", f.message.c_str());
        return 1;
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "tessora-zip: %s\n", e.what());
        return 1;
    }
    std::set<std::string> folders;
    for (const auto& [name, file] : entries)
        for (fs::path p = fs::path(name).parent_path(); !p.empty(); p = p.parent_path())
            folders.insert(p.generic_string() + "/");

    // Written beside the target and renamed at the end, so a failed run leaves no half archive.
    const fs::path partial = out.string() + ".partial";
    fs::create_directories(out.parent_path());
    fs::remove(partial);
    int error = 0;
    zip_t* zip = zip_open(partial.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip) {
        std::fprintf(stderr, "tessora-zip: cannot create %s (libzip error %d)\n", partial.c_str(), error);
        return 1;
    }
    const std::time_t stamp = FixedTime();
    auto failed = [&](const std::string& what) {
        std::fprintf(stderr, "tessora-zip: %s: %s\n", what.c_str(), zip_strerror(zip));
        zip_discard(zip);
        fs::remove(partial);
        return 1;
    };
    // Folders and files in one name order; a folder's name sorts before its contents.
    std::map<std::string, const fs::path*> all;
    for (const std::string& f : folders) all.emplace(f, nullptr);
    for (const auto& [name, file] : entries) all.emplace(name, &file);
    for (const auto& [name, file] : all) {
        zip_int64_t index;
        if (!file) {
            index = zip_dir_add(zip, name.substr(0, name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_file(zip, file->c_str(), 0, -1);
            if (!source) return failed(file->string());
            index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(source);
                return failed(name);
            }
            if (zip_set_file_compression(zip, index, Stored(*file) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) < 0)
                return failed(name);
        }
        if (index < 0 || zip_file_set_mtime(zip, index, stamp, 0) < 0) return failed(name);
    }
    if (zip_close(zip) < 0) return failed(out.string());
    fs::rename(partial, out);
    return 0;
}
