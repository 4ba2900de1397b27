/* The floor of lottery-draws import: the library's own parse of a history and
 * nothing else. It reads the file in blocks of 1 MiB, as import does, hands
 * each block to csv_parse with the options import sets, and keeps each row's
 * fields until the row ends (their bytes one after the other, and where each
 * lies), since import must have a whole row before it can take it. No number
 * is converted, nothing is checked, sorted or written.
 *
 *   libcsv_floor FILE      prints "ROWS rows, FIELDS fields"
 *
 * The rows counted are those holding anything, so that the benchmark can tell
 * that the whole file was parsed. */
#include <csv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kBlockSize = 1 << 20 };

struct Span {
  size_t start, length;
};

struct Row {
  char* bytes;
  size_t used, capacity;
  struct Span* spans;
  size_t fields, most;
  unsigned long long rows, allFields;
};

static void* grown(void* block, size_t size) {
  void* more = realloc(block, size);
  if (more == NULL) {
    fputs("libcsv_floor: out of memory\n", stderr);
    exit(2);
  }
  return more;
}

static void takeField(void* field, size_t length, void* context) {
  struct Row* row = context;
  if (row->used + length > row->capacity) {
    row->capacity = 2 * (row->used + length);
    row->bytes = grown(row->bytes, row->capacity);
  }
  if (row->fields == row->most) {
    row->most = 2 * row->most + 16;
    row->spans = grown(row->spans, row->most * sizeof *row->spans);
  }
  if (length > 0) memcpy(row->bytes + row->used, field, length);
  row->spans[row->fields].start = row->used;
  row->spans[row->fields].length = length;
  ++row->fields;
  row->used += length;
}

static void takeRowEnd(int end, void* context) {
  struct Row* row = context;
  (void)end;
  if (row->used > 0) {
    ++row->rows;
    row->allFields += row->fields;
  }
  row->used = 0;
  row->fields = 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: libcsv_floor FILE\n", stderr);
    return 2;
  }
  FILE* file = fopen(argv[1], "rb");
  if (file == NULL) {
    perror(argv[1]);
    return 2;
  }
  struct csv_parser parser;
  if (csv_init(&parser, CSV_EMPTY_IS_NULL | CSV_REPALL_NL) != 0) return 2;
  char* block = grown(NULL, kBlockSize);
  struct Row row = {0};
  size_t got;
  while ((got = fread(block, 1, kBlockSize, file)) > 0) {
    if (csv_parse(&parser, block, got, takeField, takeRowEnd, &row) != got) {
      fprintf(stderr, "libcsv_floor: %s\n", csv_strerror(csv_error(&parser)));
      return 2;
    }
  }
  if (ferror(file)) {
    perror(argv[1]);
    return 2;
  }
  csv_fini(&parser, takeField, takeRowEnd, &row);
  csv_free(&parser);
  fclose(file);
  printf("%llu rows, %llu fields\n", row.rows, row.allFields);
  return 0;
}
