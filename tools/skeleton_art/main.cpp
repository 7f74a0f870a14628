// Draws and rigs the game's skeletons and writes them to assets/skeletons/: marine.png/.json and
// alien.png/.json. With --preview FILE.png it also draws a contact sheet of every animation.
//
//     skeleton_art [--out FOLDER] [--preview SHEET_PREFIX]

#include <cstdio>
#include <string>

#include "tools/skeleton_art/ArtArguments.h"
#include "tools/skeleton_art/ArtKit.h"
#include "tools/skeleton_art/Preview.h"
#include "tools/skeleton_art/Rigs.h"

// Exits with 2 for unusable arguments, 1 as soon as a rig or its preview fails, and 0 otherwise.
// Files finished before a failure stay on disk.
int main(int argc, char** argv) {
    // These defaults hold unless the arguments replace them, and an empty preview prefix means no
    // sheets are drawn.
    ms::art::ArtArguments args{MOTHERSHIP_ASSETS_DIR "/skeletons", ""};
    if (!ms::art::ParseArtArguments(argc, argv, "usage: skeleton_art [--out FOLDER] [--preview SHEET_PREFIX]", args))
        return 2;
    const std::string& out = args.out;
    const std::string& preview = args.preview;
    struct Job {
        const char* name;
        void (*build)(ms::art::RigWriter&);
        const char* skin;
        float mix;
    };
    for (Job job : {Job{"marine", &ms::art::BuildMarine, "LEFT", 0.1f}, Job{"alien", &ms::art::BuildAlien, "", 0.0f}}) {
        // Each job gets a new writer, so no parts or bones carry over from one skeleton to the
        // next.
        ms::art::RigWriter rig(ms::art::kPixelsPerUnit);
        job.build(rig);
        std::string error;
        if (!rig.Write(out, job.name, job.skin, job.mix, &error)) {
            std::fprintf(stderr, "skeleton_art: %s\n", error.c_str());
            return 1;
        }
        std::printf("wrote %s/%s.json and .png\n", out.c_str(), job.name);
        if (!preview.empty()) {
            // The job's name is added to the prefix, so the prefix "sheet" gives sheet-marine.png
            // and sheet-alien.png.
            std::string sheet = preview + "-" + job.name + ".png";
            // Reads back the JSON just written, so the preview must follow Write and also shows
            // that the runtime can load the result.
            if (!ms::art::WritePreview(out + "/" + job.name + ".json", sheet, 6, &error)) {
                std::fprintf(stderr, "skeleton_art: preview: %s\n", error.c_str());
                return 1;
            }
            std::printf("wrote %s\n", sheet.c_str());
        }
    }
    return 0;
}
