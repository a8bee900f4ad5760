/* Start-up measurement of any X program: waits until one of a few pixels of
 * the root window is no longer black (Xvfb -br starts black and a newly
 * mapped window is black until its program draws) and prints the wall clock
 * then, as "first-frame SECONDS" (CLOCK_REALTIME, like bash's EPOCHREALTIME).
 *
 *   bench_first_light TIMEOUT_SECONDS
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv)
{
    double timeout = argc > 1 ? atof(argv[1]) : 10;
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    Window root = DefaultRootWindow(display);
    int width = DisplayWidth(display, DefaultScreen(display));
    int height = DisplayHeight(display, DefaultScreen(display));
    /* The centre and four points around it: a title screen lights at least one. */
    const int points[5][2] = {{width / 2, height / 2},
                              {width / 4, height / 4},
                              {3 * width / 4, height / 4},
                              {width / 4, 3 * height / 4},
                              {3 * width / 4, 3 * height / 4}};
    printf("ready\n");
    fflush(stdout);
    double start = Now();
    while (Now() - start < timeout)
    {
        for (int i = 0; i < 5; ++i)
        {
            XImage* image = XGetImage(display, root, points[i][0], points[i][1], 1, 1, AllPlanes,
                                      ZPixmap);
            if (!image)
                continue;
            unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if (pixel & 0xFFFFFF)
            {
                printf("first-frame %.6f\n", Now());
                return 0;
            }
        }
        struct timespec pause = {0, 1000000}; /* 1 ms */
        nanosleep(&pause, NULL);
    }
    return 2;
}
