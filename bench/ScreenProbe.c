// What a person sees of a program on an X display, and when: input through
// XTest, the screen read through X's shared memory (XShm) as often as every
// quarter of a millisecond, the program's processor time (all its threads)
// from /proc. bench/interactive builds and runs it; every result is one line
// of "key=value" pairs on standard output.
//
//   ScreenProbe stroke PID X Y STEP MOVES INTERVAL_MS
//     A press at X, Y, then MOVES moves STEP pixels apart (rows of 100, left
//     to right and back, 12 pixels apart), INTERVAL_MS apart, and a release.
//     Each move counts until a pixel at its end changed on the screen; the
//     caller checks how many were seen (shown=).
//   ScreenProbe strokes X Y COUNT
//     COUNT short strokes (a press, 4 moves 4 pixels apart, a release), 20 to
//     a row 30 pixels apart, rows 10 pixels apart, from X, Y; counts those
//     that changed the screen along their line (shown=).
//   ScreenProbe change PID X Y W H INPUT
//     One input (wheel-down, wheel-up, ctrl-wheel-down, ctrl-wheel-up, or a
//     key such as ctrl+minus) and the time until the area last changed, once
//     it stays the same for 300 ms; fails when nothing changed.
//   ScreenProbe launch RRGGBB COMMAND...
//     Starts COMMAND and waits until 400 sampled points (every 8th pixel of every 8th row) of the screen show
//     the colour: the time from the start to that first paint, and the pid.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

static Display* display;
static Window root;

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void SleepMs(double ms) {
  if (ms <= 0) return;
  struct timespec t = {(time_t)(ms / 1e3), (long)((ms - (time_t)(ms / 1e3) * 1e3) * 1e6)};
  nanosleep(&t, NULL);
}

static void SleepUntil(double atMs) { SleepMs(atMs - NowMs()); }

// Processor time of every thread of a process, in milliseconds.
static double CpuMs(int pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", pid);
  DIR* tasks = opendir(path);
  if (!tasks) return 0;
  double total = 0;
  struct dirent* task;
  while ((task = readdir(tasks))) {
    if (task->d_name[0] == '.') continue;
    char file[320];
    snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", pid, task->d_name);
    FILE* f = fopen(file, "r");
    unsigned long long ns = 0;
    if (f) {
      if (fscanf(f, "%llu", &ns) == 1) total += ns / 1e6;
      fclose(f);
    }
  }
  closedir(tasks);
  return total;
}

typedef struct {
  XImage* image;
  XShmSegmentInfo shm;
} Grab;

// On the heap: the image keeps a pointer to its segment's description.
static Grab* NewGrab(int w, int h) {
  Grab* g = calloc(1, sizeof *g);
  int screen = DefaultScreen(display);
  g->image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap, NULL,
                             &g->shm, w, h);
  g->shm.shmid = shmget(IPC_PRIVATE, (size_t)g->image->bytes_per_line * h, IPC_CREAT | 0600);
  g->shm.shmaddr = g->image->data = shmat(g->shm.shmid, NULL, 0);
  g->shm.readOnly = False;
  XShmAttach(display, &g->shm);
  XSync(display, False);
  return g;
}

static void FreeGrab(Grab* g) {
  XShmDetach(display, &g->shm);
  XSync(display, False);
  XDestroyImage(g->image);
  shmdt(g->shm.shmaddr);
  shmctl(g->shm.shmid, IPC_RMID, NULL);
  free(g);
}

static void Take(Grab* g, int x, int y) { XShmGetImage(display, root, g->image, x, y, AllPlanes); }

static unsigned long PixelAt(const Grab* g, int x, int y) { return XGetPixel(g->image, x, y) & 0xFFFFFF; }

static int CompareDoubles(const void* a, const void* b) {
  double d = *(const double*)a - *(const double*)b;
  return d < 0 ? -1 : d > 0;
}

static double Percentile(double* values, int n, double p) {
  if (n == 0) return -1;
  qsort(values, (size_t)n, sizeof *values, CompareDoubles);
  return values[(int)(p * (n - 1) + 0.5)];
}

static void Move(int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XFlush(display);
}

static void Button(unsigned button, Bool down) {
  XTestFakeButtonEvent(display, button, down, CurrentTime);
  XFlush(display);
}

// Where move i of a stroke ends.
static void StrokePoint(int x0, int y0, int step, int i, int* x, int* y) {
  int row = i / 100, column = i % 100;
  *x = x0 + step * (row % 2 == 0 ? column + 1 : 100 - column - 1);
  *y = y0 + 12 * row;
}

static int Stroke(int pid, int x0, int y0, int step, int moves, double interval) {
  const int rows = (moves + 99) / 100;
  const int left = x0 - 4, top = y0 - 4, width = 101 * step + 8, height = 12 * rows + 8;
  Grab *before = NewGrab(width, height), *now = NewGrab(width, height);
  Move(x0, y0);
  SleepMs(300);
  Take(before, left, top);
  double* seen = calloc((size_t)moves, sizeof *seen);
  double* sent = calloc((size_t)moves, sizeof *sent);
  int* px = calloc((size_t)moves, sizeof *px);
  int* py = calloc((size_t)moves, sizeof *py);
  for (int i = 0; i < moves; ++i) StrokePoint(x0, y0, step, i, &px[i], &py[i]);

  // The press: until a pixel next to it changed.
  const double cpuBefore = CpuMs(pid);
  const double pressedAt = NowMs();
  Button(1, True);
  double dab = -1;
  while (NowMs() - pressedAt < 300) {
    Take(now, left, top);
    for (int dy = -1; dy <= 1 && dab < 0; ++dy)
      for (int dx = -1; dx <= 1 && dab < 0; ++dx)
        if (PixelAt(now, x0 - left + dx, y0 - top + dy) != PixelAt(before, x0 - left + dx, y0 - top + dy))
          dab = NowMs() - pressedAt;
    if (dab >= 0) break;
    SleepMs(0.25);
  }
  SleepUntil(pressedAt + 300);
  const double cpuPressed = CpuMs(pid);

  // The moves on a fixed schedule; between them the screen is read and every
  // move not yet seen is checked at its end point.
  const double start = NowMs();
  int next = 0, firstUnseen = 0;
  const double deadline = start + moves * interval + 500;
  while (firstUnseen < moves && NowMs() < deadline) {
    const double t = NowMs();
    if (next < moves && t >= start + next * interval) {
      Move(px[next], py[next]);
      sent[next] = NowMs();
      ++next;
    }
    if (firstUnseen < next) {
      Take(now, left, top);
      const double at = NowMs();
      for (int i = firstUnseen; i < next; ++i) {
        if (seen[i] > 0) continue;
        // The end point and the pixel before it on this move's segment, and
        // the rows above and below them (a reduced view may show the line there).
        const int x = px[i] - left, y = py[i] - top, back = (i / 100) % 2 == 0 ? -1 : 1;
        for (int dy = -1; dy <= 1 && seen[i] <= 0; ++dy)
          for (int dx = 0; dx <= 1 && seen[i] <= 0; ++dx)
            if (PixelAt(now, x + dx * back, y + dy) != PixelAt(before, x + dx * back, y + dy)) seen[i] = at;
      }
      while (firstUnseen < next && seen[firstUnseen] > 0) ++firstUnseen;
    }
    const double wait = next < moves ? start + next * interval - NowMs() : 1;
    SleepMs(wait < 0.25 ? wait : 0.25);
  }
  Button(1, False);
  SleepMs(500);
  const double cpuAfter = CpuMs(pid);

  int shown = 0;
  double* waits = calloc((size_t)moves, sizeof *waits);
  double last = -1, worst = 0;
  for (int i = 0; i < moves; ++i) {
    if (seen[i] <= 0) continue;
    waits[shown] = seen[i] - sent[i];
    if (waits[shown] > worst) worst = waits[shown];
    ++shown;
  }
  if (seen[moves - 1] > 0) last = seen[moves - 1] - sent[moves - 1];
  // The last move of each row of 100, where a hand that slows ends a line.
  double rowEnds[64];
  int ends = 0;
  for (int i = 99; i < moves && ends < 64; i += 100)
    if (seen[i] > 0) rowEnds[ends++] = seen[i] - sent[i];
  const double median = Percentile(waits, shown, 0.5), p90 = Percentile(waits, shown, 0.9);
  printf(
      "dab_ms=%.2f press_cpu_ms=%.2f move_cpu_ms=%.4f shown=%d of=%d move_ms=%.2f move_p90_ms=%.2f move_max_ms=%.2f "
      "last_ms=%.2f row_end_ms=%.2f\n",
      dab, cpuPressed - cpuBefore, (cpuAfter - cpuPressed) / moves, shown, moves, median, p90, worst, last,
      Percentile(rowEnds, ends, 0.5));
  FreeGrab(before);
  FreeGrab(now);
  return shown > 0 ? 0 : 1;
}

static int Strokes(int x0, int y0, int count) {
  const int columns = 20, across = 30, down = 10, moves = 4, step = 4;
  const int rows = (count + columns - 1) / columns;
  const int left = x0 - 4, top = y0 - 4, width = columns * across + 8, height = rows * down + 8;
  Grab *before = NewGrab(width, height), *after = NewGrab(width, height);
  Move(x0, y0);
  SleepMs(300);
  Take(before, left, top);
  for (int i = 0; i < count; ++i) {
    const int x = x0 + across * (i % columns), y = y0 + down * (i / columns);
    Move(x, y);
    SleepMs(4);
    Button(1, True);
    for (int m = 1; m <= moves; ++m) {
      SleepMs(4);
      Move(x + step * m, y);
    }
    SleepMs(4);
    Button(1, False);
    SleepMs(20);
  }
  SleepMs(500);
  Take(after, left, top);
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    // Anywhere along its line: a program may merge the last move into the release.
    const int x = x0 + across * (i % columns) - left, y = y0 + down * (i / columns) - top;
    int changed = 0;
    for (int dy = -1; dy <= 1 && !changed; ++dy)
      for (int dx = 0; dx <= step * moves && !changed; ++dx)
        changed = PixelAt(after, x + dx, y + dy) != PixelAt(before, x + dx, y + dy);
    shown += changed;
  }
  printf("shown=%d of=%d\n", shown, count);
  FreeGrab(before);
  FreeGrab(after);
  return shown > 0 ? 0 : 1;
}

static void Key(const char* chord) {
  char copy[64];
  snprintf(copy, sizeof copy, "%s", chord);
  KeyCode codes[4];
  int n = 0;
  for (char* part = strtok(copy, "+"); part && n < 4; part = strtok(NULL, "+")) {
    KeySym sym = strcmp(part, "ctrl") == 0    ? XK_Control_L
                 : strcmp(part, "shift") == 0 ? XK_Shift_L
                                              : XStringToKeysym(part);
    codes[n++] = XKeysymToKeycode(display, sym);
  }
  for (int i = 0; i < n; ++i) XTestFakeKeyEvent(display, codes[i], True, CurrentTime);
  for (int i = n - 1; i >= 0; --i) XTestFakeKeyEvent(display, codes[i], False, CurrentTime);
  XFlush(display);
}

static void Input(const char* input) {
  const int ctrl = strncmp(input, "ctrl-wheel", 10) == 0;
  const char* wheel = ctrl ? input + 5 : input;
  if (strcmp(wheel, "wheel-down") == 0 || strcmp(wheel, "wheel-up") == 0) {
    KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    if (ctrl) XTestFakeKeyEvent(display, control, True, CurrentTime);
    unsigned button = strcmp(wheel, "wheel-down") == 0 ? 5 : 4;
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    if (ctrl) XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
  } else {
    Key(input);
  }
}

static int Change(int pid, int x, int y, int w, int h, const char* input) {
  Grab* a = NewGrab(w, h);
  Grab* b = NewGrab(w, h);
  Grab* previous = a;
  Grab* now = b;
  Move(x + w / 2, y + h / 2);
  SleepMs(300);
  Take(previous, x, y);
  const size_t bytes = (size_t)a->image->bytes_per_line * h;
  const double cpuBefore = CpuMs(pid);
  const double sentAt = NowMs();
  Input(input);
  double lastChange = -1;
  while (NowMs() - sentAt < 3000) {
    Take(now, x, y);
    const double at = NowMs();
    if (memcmp(now->image->data, previous->image->data, bytes) != 0) {
      lastChange = at - sentAt;
      Grab* t = previous;
      previous = now;
      now = t;
    } else if (lastChange >= 0 && at - sentAt - lastChange > 300) {
      break;
    }
    SleepMs(0.5);
  }
  const double cpuAfter = CpuMs(pid);
  // The processor time of the 300 quiet milliseconds after the last change is
  // the idle window's: next to nothing, counted all the same.
  printf("shown_ms=%.2f cpu_ms=%.2f\n", lastChange, cpuAfter - cpuBefore);
  FreeGrab(a);
  FreeGrab(b);
  return lastChange >= 0 ? 0 : 1;
}

static int Launch(const char* colour, char** command) {
  const unsigned long want = strtoul(colour, NULL, 16);
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  Grab* screen = NewGrab(width, height);
  const double startedAt = NowMs();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execvp(command[0], command);
    _exit(127);
  }
  double shown = -1;
  while (NowMs() - startedAt < 20000) {
    Take(screen, 0, 0);
    int matches = 0;
    for (int y = 0; y < height; y += 8)
      for (int x = 0; x < width; x += 8) matches += PixelAt(screen, x, y) == want;
    if (matches >= 400) {
      shown = NowMs() - startedAt;
      break;
    }
    SleepMs(0.5);
  }
  printf("pid=%d shown_ms=%.1f\n", (int)pid, shown);
  FreeGrab(screen);
  return shown >= 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  signal(SIGCHLD, SIG_IGN);  // a launched program is not waited for
  display = XOpenDisplay(NULL);
  if (!display || argc < 2) {
    fprintf(stderr, "ScreenProbe: no display, or no command\n");
    return 2;
  }
  root = DefaultRootWindow(display);
  int r = 2;
  if (strcmp(argv[1], "stroke") == 0 && argc == 8)
    r = Stroke(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), atof(argv[7]));
  else if (strcmp(argv[1], "strokes") == 0 && argc == 5)
    r = Strokes(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]));
  else if (strcmp(argv[1], "change") == 0 && argc == 8)
    r = Change(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), argv[7]);
  else if (strcmp(argv[1], "launch") == 0 && argc >= 4)
    r = Launch(argv[2], argv + 3);
  else
    fprintf(stderr, "ScreenProbe: unknown command or arguments\n");
  XCloseDisplay(display);
  return r;
}
