// Drops files from the page cache, as after a reboot, without root: posix_fadvise(DONTNEED) over
// each file named in LIST (one path a line). Pages that another running process maps stay
// resident, so it prints what is still cached afterwards.
//   bench_startup_evict LIST            evict, then print resident_kib=... files=...
//   bench_startup_evict --count LIST    only print what is resident
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Resident bytes of one file, by mincore over a mapping that is never touched.
long long Resident(int fd, off_t size) {
  if (size <= 0) return 0;
  void* map = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  std::vector<unsigned char> in((static_cast<size_t>(size) + page - 1) / page);
  long long bytes = 0;
  if (mincore(map, static_cast<size_t>(size), in.data()) == 0)
    for (unsigned char c : in) bytes += (c & 1) ? page : 0;
  munmap(map, static_cast<size_t>(size));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool countOnly = argc > 2 && std::strcmp(argv[1], "--count") == 0;
  const char* listPath = argv[argc - 1];
  FILE* list = argc > 1 ? std::fopen(listPath, "r") : nullptr;
  if (!list) {
    std::fprintf(stderr, "usage: %s [--count] LIST\n", argv[0]);
    return 2;
  }
  char line[4096];
  long long resident = 0, total = 0;
  int files = 0;
  while (std::fgets(line, sizeof line, list)) {
    line[std::strcspn(line, "\n")] = 0;
    if (!*line) continue;
    const int fd = open(line, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st = {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      if (!countOnly) {
        fdatasync(fd);  // clean pages only are dropped
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      }
      resident += Resident(fd, st.st_size);
      total += st.st_size;
      ++files;
    }
    close(fd);
  }
  std::fclose(list);
  std::printf("files=%d size_kib=%lld resident_kib=%lld\n", files, total / 1024, resident / 1024);
  return 0;
}
