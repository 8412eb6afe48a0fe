// What the browser tests and the benchmark read of the page, as
// window.trivelandoramPage (the page works the same without it):
//
//   terminal      the xterm.js Terminal
//   state         the current run's state: 'loading', 'waiting', 'running'
//                 or 'ended' (run.js)
//   status        its exit status once it has ended, else null
//   runs          how many runs have started
//   ended         [{number, status, stopped}] of every run that has ended
//   waits         performance.now() as the program starts each read
//   prompts       performance.now() once all written before each read is on
//                 the terminal
//   lineEnds      performance.now() as each line goes to the program
//   reportFilled  performance.now() as the report's text went into its panel
//   pictureComplete, pictureDrawn   performance.now() as every row of the
//                 cascade's picture is in the page, and the frame after it
//                 drawn (picture/picture_run.js sets them)
//   boxShown      performance.now() as the box has shown a text's results
//   boxPictured   {text, at}: the box's text whose model was made last, and
//                 when (box/addon.js sets them)
//   transcript()  the terminal's stream, as screen.js keeps it
//
// The timings start afresh with each run.

export function installProbe(target, {terminal, screen, runs}) {
  const probe = {
    terminal,
    state: 'loading',
    status: null,
    runs: 0,
    ended: [],
    waits: [],
    prompts: [],
    lineEnds: [],
    reportFilled: null,
    pictureComplete: null,
    pictureDrawn: null,
    transcript: () => screen.transcript,
  };
  const follow = ({run}) => {
    probe.state = run.state;
    probe.status = run.status;
  };
  runs.on('started', (event) => {
    probe.runs += 1;
    Object.assign(probe, {waits: [], prompts: [], lineEnds: [], reportFilled: null});
    follow(event);
  });
  runs.on('waiting', (event) => {
    follow(event);
    probe.waits.push(performance.now());
    event.run.lifetime.then(screen.shown()).then(() => probe.prompts.push(performance.now()));
  });
  runs.on('running', (event) => {
    follow(event);
    probe.lineEnds.push(performance.now());
  });
  runs.on('ended', (event) => {
    follow(event);
    probe.ended.push({number: event.run.number, status: event.status, stopped: event.stopped});
  });
  target.trivelandoramPage = probe;
  return probe;
}
