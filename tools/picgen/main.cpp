// kirna-picgen: paints the demo issue's pictures and writes them as indexed PNG files.
#include <CLI/CLI.hpp>

#include "tool_command_line.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pictures/pictures.h"
#include "png_writer.h"

// Runs in one of two modes, icon or pictures. In picture mode the requested IDs are checked first,
// the matching specs become jobs, each job gets its own thread, and results are reported once all
// have joined. A request it cannot use returns 2, a reported painting failure 1.
int main(int argc, char** argv) {
  CLI::App app{"Paints the demo issue's pictures as 640x480 indexed PNG files, or the program's icon"};
  std::string out_dir;
  std::vector<std::string> only;
  bool timings = false;
  std::string icon_dir;
  auto* out = app.add_option("--out", out_dir, "folder for the <ID>.png files");
  auto* icon = app.add_option("--icon", icon_dir, "folder for the program's icon, kirna-SIZE.png for 48, 128 and 256");
  out->excludes(icon);
  app.add_option("--only", only, "paint just these picture IDs")->needs(out);
  app.add_flag("--timings", timings, "print how long each picture took");
  KIRNA_TOOL_PARSE(app, argc, argv);
  if (!icon_dir.empty()) {
    try {
      std::filesystem::create_directories(icon_dir);
      for (int size : {48, 128, 256})
        picgen::write_file(icon_dir + "/kirna-" + std::to_string(size) + ".png",
                           picgen::encode_rgba_png(size, size, picgen::paint_icon(size)));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kirna-picgen: icon: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "kirna-picgen: --out DIR (the pictures) or --icon DIR (the icon)\n");
    return 2;
  }

  // Checked before the folder is made or a thread starts, so a mistyped ID leaves nothing half
  // done.
  for (const std::string& id : only) {
    bool known = false;
    for (const picgen::PictureSpec& spec : picgen::all_pictures()) known = known || spec.id == id;
    if (!known) {
      std::fprintf(stderr, "kirna-picgen: no picture called %s\n", id.c_str());
      return 2;
    }
  }
  std::filesystem::create_directories(out_dir);
  // Pointers, not copies: the specs must outlive the workers.
  std::vector<const picgen::PictureSpec*> jobs;
  // Walks the full list rather than the request, so an ID given twice yields one job and no two
  // threads write the same file.
  for (const picgen::PictureSpec& spec : picgen::all_pictures())
    if (only.empty() || std::find(only.begin(), only.end(), spec.id) != only.end()) jobs.push_back(&spec);

  // The pictures are independent, so they are painted side by side.
  std::vector<std::string> errors(jobs.size());
  // Sized before the threads start; each worker writes only its own slot, so no lock is needed.
  std::vector<double> seconds(jobs.size());
  std::vector<std::thread> workers;
  for (size_t i = 0; i < jobs.size(); ++i)
    workers.emplace_back([&, i] {
      // An exception escaping a thread would terminate the program, so its text is kept for the
      // main thread.
      try {
        auto start = std::chrono::steady_clock::now();
        picgen::write_file(out_dir + "/" + std::string(jobs[i]->id) + ".png",
                           picgen::encode_png(picgen::render_picture(*jobs[i])));
        // Wall time for painting, encoding and writing together, measured while other pictures
        // compete for the processor.
        seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  for (std::thread& w : workers) w.join();
  int status = 0;
  // Reports in job order, whichever thread finished first; one failure does not hide the others.
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!errors[i].empty()) {
      std::fprintf(stderr, "kirna-picgen: %s: %s\n", std::string(jobs[i]->id).c_str(), errors[i].c_str());
      status = 1;
    } else if (timings) {
      std::printf("%-14s %6.3f s\n", std::string(jobs[i]->id).c_str(), seconds[i]);
    }
  }
  return status;
}
