/* A process that calls exit while another of its threads uses the engine:
   the process must end with the status it gave and print nothing (the
   allocator and the sanitizers report on standard error), however the
   threads stand. Each run is a child process of its own: it opens an
   aircraft of a model and starts a thread that works on it, and calls
   exit(0) once the thread has done a number of rounds that changes from run
   to run (none at all, too). What the thread does:
   - calculate: calculates the aircraft's first mode over and over;
   - join: the same until told to stop, by an exit handler registered before
     the engine's first call, which then joins it. Once exit has begun, each
     of the thread's calls must answer ORVAN_EXITING, at once, until it stops;
   - open: opens another aircraft of the model, makes it current and closes
     it, over and over.
   A child that does not end within HANG_SECONDS is taken for a hang.

   fork turns this round: the program itself keeps an aircraft of the first
   model open and starts the open thread beside it, and forks a child for
   each run, one at a time. The child makes one engine call, which answers
   (the engine was free) or is refused with ORVAN_FORKED_MID_CALL, and calls
   exit: it must end with status 0 within FORK_HANG_SECONDS, wherever the
   thread stood (arming or dropping the engine's exit handler, halfway
   through closing an aircraft). Halfway through the runs the aircraft kept
   open is closed, so that the later children are forked while the plug-in's
   library itself is loaded and unloaded as well.

   Usage: exit_beside_call calculate|join|open|fork <model directory/> <runs>
          <model id>...
   The runs take the models in turn. */
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "default_inputs.h"
#include "orvan32.h"

#define HANG_SECONDS 30
#define FORK_HANG_SECONDS 10
#define REFUSED 3
#define MOST_ROUNDS_BEFORE_EXIT 4
#define AT_ONCE 5

enum work { CALCULATE, JOIN, OPEN, FORK };

static enum work work;
static int16_t model;
static atomic_int rounds;
static atomic_int stop;
static atomic_int exiting;
static pthread_t worker;

/* What the joining thread saw, read by the exit handler after the join. */
static int refused_before_exit;
static int answered_after_refusal;

static void calculate_once(void) {
    int16_t answers[3];
    answers[0] = ORVAN_calc();
    answers[1] = ORVAN_get_number_of_outputs();
    for (int16_t n = 0; n < answers[1]; ++n) {
        double value = 0.0;
        ORVAN_get_output(ORVAN_get_nth_output_id(n), &value);
    }
    answers[2] = ORVAN_get_current_flight_mode();
    if (work != JOIN) return;
    static int refused;
    for (int k = 0; k < 3; ++k) {
        if (answers[k] == ORVAN_EXITING) {
            if (!atomic_load(&exiting)) refused_before_exit = 1;
            refused = 1;
        } else if (refused) {
            answered_after_refusal = 1;
        }
    }
}

static void open_and_close_once(void) {
    int16_t aircraft = ORVAN_open_aircraft(model, 0);
    if (aircraft > 0) {
        ORVAN_set_current_aircraft(aircraft);
        ORVAN_close_aircraft(aircraft);
    }
}

static void* work_on(void* unused) {
    (void)unused;
    while (!atomic_load(&stop)) {
        if (work == OPEN || work == FORK) {
            open_and_close_once();
        } else {
            calculate_once();
        }
        atomic_fetch_add(&rounds, 1);
    }
    return NULL;
}

/* Registered before the engine's first call, so run after the engine's own
   handler. */
static void stop_and_join_worker(void) {
    atomic_store(&stop, 1);
    pthread_join(worker, NULL);
    if (refused_before_exit) fprintf(stderr, "a call answered ORVAN_EXITING before exit\n");
    if (answered_after_refusal) fprintf(stderr, "a call answered after ORVAN_EXITING\n");
}

/* The child: never returns. */
static void run(const char* directory, int rounds_before_exit) {
    alarm(HANG_SECONDS);
    if (work == JOIN) atexit(stop_and_join_worker);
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
    if (pthread_create(&worker, NULL, work_on, NULL) != 0) _exit(REFUSED);
    while (atomic_load(&rounds) < rounds_before_exit) sched_yield();
    atomic_store(&exiting, 1);
    exit(0);
}

/* Says on standard error how a child that was not clean ended; printed is
   what it wrote on a standard error of its own, -1 without one. */
static void say_how_it_ended(int ended, int status, long printed) {
    if (!ended) {
        fprintf(stderr, "no child\n");
    } else if (WIFSIGNALED(status)) {
        fprintf(stderr, "signal %d%s\n", WTERMSIG(status),
                WTERMSIG(status) == SIGALRM ? " (hung)" : "");
    } else if (printed < 0) {
        fprintf(stderr, "status %d\n", WEXITSTATUS(status));
    } else {
        fprintf(stderr, "status %d, %ld bytes on standard error\n", WEXITSTATUS(status),
                printed);
    }
}

struct child {
    pid_t pid;
    FILE* errors; /* its standard error */
    int16_t model;
    int rounds_before_exit;
};

static int start_child(struct child* child, const char* directory) {
    child->errors = tmpfile();
    if (child->errors == NULL) return 0;
    fflush(NULL);
    child->pid = fork();
    if (child->pid == 0) {
        dup2(fileno(child->errors), STDERR_FILENO);
        model = child->model;
        run(directory, child->rounds_before_exit);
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
        fprintf(stderr, "model %d, exit after %d rounds: ", child->model,
                child->rounds_before_exit);
        say_how_it_ended(ended, status, printed);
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

/* 1 when a child forked now makes its one engine call and ends by exit with
   status 0 in time. */
static int fork_one_child(int16_t models, int run) {
    fflush(NULL);
    pid_t pid = fork();
    if (pid == 0) {
        alarm(FORK_HANG_SECONDS);
        int16_t answer = ORVAN_get_number_of_models();
        exit(answer == models || answer == ORVAN_FORKED_MID_CALL ? 0 : REFUSED);
    }
    int status = 0;
    int ended = pid > 0 && waitpid(pid, &status, 0) == pid;
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) return 1;
    fprintf(stderr, "child %d: ", run);
    say_how_it_ended(ended, status, -1);
    return 0;
}

/* The number of children that did not end cleanly, or -1 when the engine
   refused to set up. */
static int fork_beside_opens(const char* directory, int runs) {
    if (ORVAN_init(directory) != ORVAN_OK) return -1;
    int16_t models = ORVAN_get_number_of_models();
    int16_t kept = ORVAN_open_aircraft(model, 0);
    if (models <= 0 || kept <= 0) return -1;
    if (pthread_create(&worker, NULL, work_on, NULL) != 0) return -1;
    while (atomic_load(&rounds) < 1) sched_yield();
    int unclean = 0;
    for (int run = 0; run < runs; ++run) {
        if (run == runs / 2 && ORVAN_close_aircraft(kept) != ORVAN_OK) ++unclean;
        if (!fork_one_child(models, run)) ++unclean;
    }
    atomic_store(&stop, 1);
    pthread_join(worker, NULL);
    if (ORVAN_kill() != ORVAN_OK) ++unclean;
    return unclean;
}

int main(int argc, char** argv) {
    static const char* const works[] = {"calculate", "join", "open", "fork"};
    int known = 0;
    for (int k = 0; argc >= 5 && k < (int)(sizeof works / sizeof works[0]); ++k) {
        if (strcmp(argv[1], works[k]) == 0) work = (enum work)k, known = 1;
    }
    if (!known) {
        fprintf(stderr, "usage: exit_beside_call calculate|join|open|fork <directory/> <runs> "
                        "<model id>...\n");
        return 2;
    }
    const char* directory = argv[2];
    int runs = atoi(argv[3]);
    int models = argc - 4;
    int unclean = 0;
    if (work == FORK) {
        model = (int16_t)atoi(argv[4]);
        unclean = fork_beside_opens(directory, runs);
        printf("exit_beside_call fork: %d children, %d unclean\n", runs, unclean);
        return unclean == 0 && runs > 0 ? 0 : 1;
    }
    /* A few children at a time: each spends most of its life starting up. */
    struct child children[AT_ONCE];
    for (int first = 0; first < runs; first += AT_ONCE) {
        int started = 0;
        for (int n = first; n < runs && started < AT_ONCE; ++n, ++started) {
            struct child* child = &children[started];
            child->model = (int16_t)atoi(argv[4 + n % models]);
            child->rounds_before_exit = (n / models) % (MOST_ROUNDS_BEFORE_EXIT + 1);
            start_child(child, directory);
        }
        for (int k = 0; k < started; ++k) {
            if (!finish_child(&children[k])) ++unclean;
        }
    }
    printf("exit_beside_call %s: %d runs, %d unclean\n", works[work], runs, unclean);
    return unclean == 0 && runs > 0 ? 0 : 1;
}
