/* A process that calls exit while another of its threads is inside an engine
   call, or between two: the process must end with the status it gave and
   print nothing (the allocator and the sanitizers report on standard error),
   however the threads stand. Each run is a child process of its own: it
   opens an aircraft of a model, starts a thread that calculates its first
   mode over and over, and calls exit(0) once the thread has calculated a
   number of times that changes from run to run (none at all, too). A child
   that does not end within HANG_SECONDS is taken for a hang.

   Usage: exit_beside_call <model directory/> <runs> <model id>...
   The runs take the models in turn. */
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "default_inputs.h"
#include "orvan32.h"

#define HANG_SECONDS 30
#define REFUSED 3
#define MOST_CALCULATIONS_BEFORE_EXIT 4
#define AT_ONCE 5

static atomic_int calculations;

static void* calculate_for_ever(void* unused) {
    (void)unused;
    for (;;) {
        ORVAN_calc();
        int16_t outputs = ORVAN_get_number_of_outputs();
        for (int16_t n = 0; n < outputs; ++n) {
            double value = 0.0;
            ORVAN_get_output(ORVAN_get_nth_output_id(n), &value);
        }
        atomic_fetch_add(&calculations, 1);
    }
    return NULL;
}

/* The child: never returns. */
static void run(const char* directory, int16_t model, int calculations_before_exit) {
    alarm(HANG_SECONDS);
    if (ORVAN_init(directory) != ORVAN_OK) _exit(REFUSED);
    int16_t aircraft = ORVAN_open_aircraft(model, 0);
    if (aircraft <= 0 || ORVAN_set_current_aircraft(aircraft) != ORVAN_OK) _exit(REFUSED);
    int16_t mode = -1;
    for (int16_t category = ORVAN_CLIMB; category <= ORVAN_LOITER && mode < 0; ++category) {
        if (ORVAN_get_number_of_modes(category, ORVAN_ALL_MODES) > 0) {
            mode = ORVAN_get_nth_mode_id(category, ORVAN_ALL_MODES, 0);
        }
    }
    if (ORVAN_set_flight_mode(mode) != ORVAN_OK) _exit(REFUSED);
    set_default_inputs();
    pthread_t thread;
    if (pthread_create(&thread, NULL, calculate_for_ever, NULL) != 0) _exit(REFUSED);
    while (atomic_load(&calculations) < calculations_before_exit) sched_yield();
    exit(0);
}

struct child {
    pid_t pid;
    FILE* errors; /* its standard error */
    int16_t model;
    int calculations_before_exit;
};

static int start_child(struct child* child, const char* directory) {
    child->errors = tmpfile();
    if (child->errors == NULL) return 0;
    fflush(NULL);
    child->pid = fork();
    if (child->pid == 0) {
        dup2(fileno(child->errors), STDERR_FILENO);
        run(directory, child->model, child->calculations_before_exit);
    }
    return child->pid > 0;
}

/* 1 when the child ended with status 0 and printed nothing. */
static int finish_child(struct child* child) {
    int status = 0;
    int ended = child->pid > 0 && waitpid(child->pid, &status, 0) == child->pid;
    long printed = 0;
    if (child->errors != NULL) {
        fseek(child->errors, 0, SEEK_END);
        printed = ftell(child->errors);
    }
    int clean = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 && printed == 0;
    if (!clean) {
        fprintf(stderr, "model %d, exit after %d calculations: ", child->model,
                child->calculations_before_exit);
        if (!ended) {
            fprintf(stderr, "no child\n");
        } else if (WIFSIGNALED(status)) {
            fprintf(stderr, "signal %d%s\n", WTERMSIG(status),
                    WTERMSIG(status) == SIGALRM ? " (hung)" : "");
        } else {
            fprintf(stderr, "status %d, %ld bytes on standard error\n", WEXITSTATUS(status),
                    printed);
        }
        char line[512];
        if (child->errors != NULL) rewind(child->errors);
        for (int n = 0;
             n < 12 && child->errors != NULL && fgets(line, sizeof line, child->errors) != NULL;
             ++n) {
            fputs(line, stderr);
        }
    }
    if (child->errors != NULL) fclose(child->errors);
    return clean;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: exit_beside_call <directory/> <runs> <model id>...\n");
        return 2;
    }
    int runs = atoi(argv[2]);
    int models = argc - 3;
    int unclean = 0;
    /* A few children at a time: each spends most of its life starting up. */
    struct child children[AT_ONCE];
    for (int first = 0; first < runs; first += AT_ONCE) {
        int started = 0;
        for (int n = first; n < runs && started < AT_ONCE; ++n, ++started) {
            struct child* child = &children[started];
            child->model = (int16_t)atoi(argv[3 + n % models]);
            child->calculations_before_exit = (n / models) % (MOST_CALCULATIONS_BEFORE_EXIT + 1);
            start_child(child, argv[1]);
        }
        for (int k = 0; k < started; ++k) {
            if (!finish_child(&children[k])) ++unclean;
        }
    }
    printf("exit_beside_call: %d runs, %d unclean\n", runs, unclean);
    return unclean == 0 && runs > 0 ? 0 : 1;
}
