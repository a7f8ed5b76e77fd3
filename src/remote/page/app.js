// The remote panel's page: it draws whatever state the panel sends and sends the operator's
// presses back. Nothing here changes on a press by itself; the panel answers with its new state,
// so every page shows the same thing as the desktop.
"use strict";

(function () {
  const kErrorShownMs = 5000;
  const kFirstRetryMs = 1000;
  const kLongestRetryMs = 10000;
  const kReconnecting = "Connection to the panel lost; reconnecting…";
  const kTurnedAway = "This address no longer works: the panel has a new access key. " +
    "Open the new address from the panel's Remote Panel window.";

  // Each display column, top to bottom, as the desktop window captions it.
  const kColumns = [
    { id: "zone-a", name: "Zone A", buttons: [
      ["ZoneADark", "Darken"], ["ZoneAPC1VGA", "PC1VGA"], ["ZoneAPC2VGA", "PC2VGA"],
      ["ZoneAAVIn", "A/V IN"], ["Split", "Split"]] },
    { id: "av-sources", name: "A/V Source", buttons: [
      ["AV1Source", "AV1"], ["AV2Source", "AV2"], ["AV3Source", "AV3"], ["AV4Source", "AV4"]] },
    { id: "monitor", name: "Monitor", buttons: [
      ["MonitorDark", "Darken"], ["MonitorPC1VGA", "PC1 VGA"], ["MonitorPC2VGA", "PC2 VGA"],
      ["MonitorAVIn", "AV Source"]] },
    { id: "projector", name: "Projector", buttons: [
      ["ProjectorDark", "Darken"], ["ProjectorPC1VGA", "PC1 VGA"], ["ProjectorPC2VGA", "PC2 VGA"],
      ["ProjectorAVIn", "AV Source"]] },
    { id: "zone-b", name: "Zone B", buttons: [
      ["ZoneBDark", "Darken"], ["ZoneBPC1VGA", "PC1 VGA"], ["ZoneBPC2VGA", "PC2 VGA"],
      ["ZoneBAVIn", "A/V IN"]] },
  ];
  const kAudioOutputs = [
    ["AmpAudio", "AMP"], ["PCAudio", "PC"], ["ZoneAAudio", "Zone A"], ["ZoneBAudio", "Zone B"]];
  const kAudioChoices = [["PC1", "PC1"], ["PC2", "PC2"], ["AV", "A/V"], ["Mute", "MUTE"]];
  const kPorts = 8;
  const kScalerRows = 4;

  let socket = null;
  let retryMs = kFirstRetryMs;
  let errorTimer = 0;
  // Every drawn control by the panel's name for it.
  const controls = new Map();

  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className)
      made.className = className;
    if (text !== undefined)
      made.textContent = text;
    return made;
  }

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN)
      socket.send(JSON.stringify(message));
  }

  // A button for one of the panel's controls; `label` tells a screen reader which column or row
  // it belongs to where the caption alone repeats ("Darken").
  function controlButton(name, caption, label) {
    const button = element("button", "control", caption);
    button.type = "button";
    button.setAttribute("aria-pressed", "false");
    // Usable once the panel has said what it is showing.
    button.disabled = true;
    if (label)
      button.setAttribute("aria-label", label);
    button.addEventListener("click", () => send({ press: name }));
    controls.set(name, button);
    return button;
  }

  function build() {
    for (const column of kColumns) {
      const group = document.getElementById(column.id);
      const list = element("div", "stack");
      for (const [name, caption] of column.buttons)
        list.append(controlButton(name, caption, column.name + " " + caption));
      group.append(list);
    }

    // The Scaler has no state of its own to press: the window opens its menu, here the rows are
    // always in sight.
    const scaler = element("div", "scaler");
    scaler.setAttribute("role", "group");
    scaler.setAttribute("aria-labelledby", "scaler-heading");
    const heading = element("h3", "", "Scaler Resolution");
    heading.id = "scaler-heading";
    scaler.append(heading);
    const rows = element("div", "stack");
    for (let row = 0; row < kScalerRows; ++row) {
      const button = element("button", "control");
      button.type = "button";
      button.setAttribute("aria-pressed", "false");
      button.disabled = true;
      button.addEventListener("click", () => send({ choose: "Scaler", row: row }));
      rows.append(button);
    }
    scaler.append(rows);
    document.querySelector("#av-sources .stack").append(scaler);

    document.getElementById("audio-switch").append(
      controlButton("AudioMatrixOn", "On", "Audio matrix On"),
      controlButton("AudioMatrixOff", "Off", "Audio matrix Off"));
    const selectors = document.getElementById("audio-selectors");
    for (const [output, outputCaption] of kAudioOutputs) {
      const row = element("div", "selector");
      row.setAttribute("role", "group");
      row.setAttribute("aria-label", outputCaption + " audio");
      row.append(element("span", "row-label", outputCaption));
      for (const [choice, caption] of kAudioChoices)
        row.append(controlButton(output + "." + choice, caption,
                                 outputCaption + " audio " + caption));
      selectors.append(row);
    }

    const ports = document.getElementById("port-grid");
    for (let port = 1; port <= kPorts; ++port) {
      const cell = element("div", "port");
      cell.setAttribute("role", "group");
      cell.setAttribute("aria-label", "P" + port);
      cell.append(element("span", "row-label", "P" + port));
      for (const zone of ["A", "B"])
        cell.append(controlButton("PortZone" + port + ".Zone" + zone, zone,
                                  "P" + port + " Zone " + zone));
      ports.append(cell);
    }

    document.getElementById("microphone-switch").append(
      controlButton("MicOn", "On", "Microphone On"),
      controlButton("MicOff", "Off", "Microphone Off"));
    document.getElementById("control-buttons").append(controlButton("BevelButton21", "Reset"));
  }

  function showText(target, text) {
    target.textContent = text && text.visible ? text.text : "";
  }

  function drawScaler(state) {
    const buttons = document.querySelectorAll(".scaler button");
    const group = document.querySelector(".scaler");
    group.hidden = !state || !state.visible;
    buttons.forEach((button, row) => {
      const caption = state && state.rows ? state.rows[row] : undefined;
      button.hidden = caption === undefined;
      button.textContent = caption || "";
      button.setAttribute("aria-label", "Scaler Resolution " + (caption || ""));
      button.setAttribute("aria-pressed", String(!!state && state.row === row));
      button.disabled = !state || !state.enabled;
    });
  }

  function drawScenes(scenes) {
    const list = document.getElementById("scene-list");
    list.replaceChildren();
    document.getElementById("no-scenes").hidden = scenes.length > 0;
    for (const scene of scenes) {
      const button = element("button", "control scene", scene.name);
      button.type = "button";
      button.disabled = scene.damaged;
      button.setAttribute("aria-pressed", String(scene.current));
      if (scene.current)
        button.setAttribute("aria-current", "true");
      if (scene.damaged)
        button.append(element("span", "damaged", " (damaged)"));
      button.addEventListener("click", () => send({ recall: scene.id }));
      list.append(button);
    }
  }

  function draw(state) {
    for (const [name, button] of controls) {
      const control = state.controls[name];
      if (!control)
        continue;
      button.setAttribute("aria-pressed", String(control.on));
      button.hidden = !control.visible;
      button.disabled = !control.enabled;
    }
    drawScaler(state.controls.Scaler);

    const headings = state.headings;
    document.getElementById("zone-a-heading").textContent = headings.zoneAHeading.text;
    document.getElementById("zone-b-heading").textContent = headings.zoneBHeading.text;
    document.getElementById("zone-a").hidden = !headings.zoneAHeading.visible;
    document.getElementById("zone-b").hidden = !headings.zoneBHeading.visible;

    showText(document.getElementById("ready"), state.status.ready);
    showText(document.getElementById("split-text"), state.status.split);
    document.getElementById("status").classList.toggle("highlighted", !!state.status.highlighted);

    drawScenes(state.scenes);
  }

  function showError(text) {
    const banner = document.getElementById("error");
    banner.textContent = text;
    banner.hidden = false;
    clearTimeout(errorTimer);
    errorTimer = setTimeout(() => { banner.hidden = true; }, kErrorShownMs);
  }

  function received(event) {
    let message;
    try {
      message = JSON.parse(event.data);
    } catch (e) {
      return;
    }
    if (message.state)
      draw(message.state);
    else if (typeof message.error === "string")
      showError(message.error);
  }

  function showLost(text) {
    document.getElementById("lost-text").textContent = text;
    document.getElementById("lost").hidden = false;
  }

  // Whether the panel has stopped knowing this page: after a new access key it turns the page's
  // cookie away, and no retry can help until the operator opens the new address.
  async function turnedAway() {
    try {
      const answer = await fetch("/style.css", { cache: "no-store" });
      return answer.status === 401;
    } catch (e) {
      // The panel cannot be reached at all: it may be starting again.
      return false;
    }
  }

  function connect() {
    const scheme = location.protocol === "https:" ? "wss://" : "ws://";
    socket = new WebSocket(scheme + location.host + "/live");
    socket.addEventListener("open", () => {
      retryMs = kFirstRetryMs;
      document.getElementById("lost").hidden = true;
    });
    socket.addEventListener("message", received);
    socket.addEventListener("close", async () => {
      socket = null;
      showLost(kReconnecting);
      if (await turnedAway()) {
        showLost(kTurnedAway);
        return;
      }
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, kLongestRetryMs);
    });
  }

  build();
  connect();
})();
